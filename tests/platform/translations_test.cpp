// Qt's own dialogs speak Italian once the translations are loaded. A binary
// of its own: the translator stays installed for the rest of the process.

#include "platform/Translations.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

TEST(QtItalian, FileDialogsAndButtonsReadItalian) {
  ASSERT_TRUE(platform::LoadQtItalian()) << "qt6-translations-l10n missing";
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:").toStdString(), "Cerca in:");
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel").toStdString(), "Annulla");
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Save").toStdString(), "Salva");
}
