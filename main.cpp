/*
 * Hands the command line to the application launcher and returns its exit code.
 */
#include "app/Launch.h"

int main(int argc, char** argv) { return quotavia::Launch(argc, argv); }
