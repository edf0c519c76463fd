#include "window/ControlTable.h"

namespace quotavia {

// Field order: name, kind, index, parent, left, top, width, height, text,
// font, bold, italic, multiLine, align, tab, editable, mask, format,
// selected, defaultButton, lockedLeftTop, x1, y1, x2, y2 and, where set,
// clickThrough.
// clang-format off
const std::array<ControlDesc, kControlCount> kControlTable = {{
    {"GroupBox1", ControlKind::GroupBox, -1, nullptr, 21, 12, 952, 91, "Categoria e Dati Anagrafici", FontSize::System, false, false, false, Align::None, 0, false, "", "", false, false, false, 0, 0, 0, 0},  // 1
    {"rbArt", ControlKind::RadioButton, -1, "GroupBox1", 323, 37, 100, 20, "Artigiano", FontSize::System, false, false, false, Align::None, 0, false, "", "", true, false, false, 0, 0, 0, 0},  // 2
    {"rbComm", ControlKind::RadioButton, -1, "GroupBox1", 525, 37, 123, 20, "Commerciante", FontSize::System, false, false, false, Align::None, 1, false, "", "", false, false, false, 0, 0, 0, 0},  // 3
    {"StaticText19", ControlKind::Label, -1, "GroupBox1", 32, 70, 100, 20, "Dati Anagrafici", FontSize::System, false, false, false, Align::Left, 2, false, "", "", false, false, false, 0, 0, 0, 0},  // 4
    {"DatiAnag", ControlKind::TextField, -1, "GroupBox1", 200, 70, 552, 22, "", FontSize::System, false, false, false, Align::Default, 3, true, "", "", false, false, false, 0, 0, 0, 0},  // 5
    {"GroupBox3", ControlKind::GroupBox, -1, nullptr, 21, 115, 952, 444, "Calcolo", FontSize::System, false, false, false, Align::None, 1, false, "", "", false, false, false, 0, 0, 0, 0},  // 6
    {"StaticText1", ControlKind::Label, -1, "GroupBox3", 32, 134, 195, 36, "Anno di competenza del contributo", FontSize::System, false, false, true, Align::Left, 0, false, "", "", false, false, false, 0, 0, 0, 0},  // 7
    {"pmAnno", ControlKind::PopupMenu, -1, "GroupBox3", 232, 134, 80, 20, "", FontSize::System, false, false, false, Align::None, 1, false, "", "", false, false, false, 0, 0, 0, 0},  // 8
    {"cbNoAnz", ControlKind::CheckBox, -1, "GroupBox3", 324, 134, 215, 26, "", FontSize::System, false, false, false, Align::None, 2, false, "", "", false, false, false, 0, 0, 0, 0},  // 9
    {"StaticText7", ControlKind::Label, -1, "cbNoAnz", 347, 134, 192, 26, "Soggetto privo di anzianità contributiva antecedente gen 1996 \r", FontSize::SmallSystem, false, false, true, Align::Left, 0, false, "", "", false, false, false, 0, 0, 0, 0, true},  // 10
    {"Separator1", ControlKind::Separator, -1, "GroupBox3", 32, 166, 934, 4, "", FontSize::None, false, false, false, Align::None, 3, false, "", "", false, false, false, 0, 0, 0, 0},  // 11
    {"StaticText6", ControlKind::Label, -1, "GroupBox3", 32, 177, 505, 20, "Sui Redditi dell'Anno Precedente (Per il calcolo dell'Acconto)", FontSize::System, false, false, false, Align::Center, 4, false, "", "", false, false, false, 0, 0, 0, 0},  // 12
    {"StaticText8", ControlKind::Label, -1, "GroupBox3", 32, 205, 246, 32, "Titolare (o collaboratore di età pari o sup. a 21 anni)", FontSize::System, false, false, true, Align::Left, 5, false, "", "", false, false, false, 0, 0, 0, 0},  // 13
    {"StaticText9", ControlKind::Label, -1, "GroupBox3", 282, 205, 30, 20, "Mesi", FontSize::System, false, false, false, Align::Left, 6, false, "", "", false, false, false, 0, 0, 0, 0},  // 14
    {"MesiTit", ControlKind::TextField, 0, "GroupBox3", 324, 205, 33, 22, "12", FontSize::System, false, false, false, Align::Default, 7, true, "99", "", false, false, false, 0, 0, 0, 0},  // 15
    {"StaticText10", ControlKind::Label, -1, "GroupBox3", 369, 205, 83, 30, "di cui pens. ultra 65enne", FontSize::System, false, false, true, Align::Left, 8, false, "", "", false, false, false, 0, 0, 0, 0},  // 16
    {"MesiPens", ControlKind::TextField, 0, "GroupBox3", 464, 205, 33, 22, "", FontSize::System, false, false, false, Align::Default, 9, true, "99", "", false, false, false, 0, 0, 0, 0},  // 17
    {"StaticText11", ControlKind::Label, -1, "GroupBox3", 32, 239, 212, 32, "Collaboratore di età inferiore a 21 anni", FontSize::System, false, false, true, Align::Left, 10, false, "", "", false, false, false, 0, 0, 0, 0},  // 18
    {"StaticText12", ControlKind::Label, -1, "GroupBox3", 282, 239, 30, 20, "Mesi", FontSize::System, false, false, false, Align::Left, 11, false, "", "", false, false, false, 0, 0, 0, 0},  // 19
    {"MesiColl", ControlKind::TextField, 0, "GroupBox3", 324, 239, 33, 22, "", FontSize::System, false, false, false, Align::Default, 12, true, "99", "", false, false, false, 0, 0, 0, 0},  // 20
    {"StaticText2", ControlKind::Label, -1, "GroupBox3", 32, 273, 164, 20, "Reddito Anno Precedente", FontSize::System, false, false, false, Align::Left, 13, false, "", "", false, false, false, 0, 0, 0, 0},  // 21
    {"Reddito", ControlKind::TextField, 0, "GroupBox3", 239, 273, 112, 22, "", FontSize::System, false, false, false, Align::Right, 14, true, "999999999", "###,##0.00", false, false, false, 0, 0, 0, 0},  // 22
    {"StaticText4", ControlKind::Label, -1, "GroupBox3", 363, 273, 66, 20, "Tot. Acc.", FontSize::System, false, false, false, Align::Left, 15, false, "", "", false, false, false, 0, 0, 0, 0},  // 23
    {"Contrib", ControlKind::TextField, 0, "GroupBox3", 433, 273, 104, 22, "", FontSize::System, false, false, false, Align::Right, 16, false, "", "", false, false, false, 0, 0, 0, 0},  // 24
    {"Separator2", ControlKind::Separator, -1, "GroupBox3", 32, 331, 934, 4, "", FontSize::None, false, false, false, Align::None, 19, false, "", "", false, false, false, 0, 0, 0, 0},  // 25
    {"StaticText13", ControlKind::Label, -1, "GroupBox3", 32, 346, 505, 20, "Sui Redditi dell'Anno di Competenza (Per il calcolo del Saldo)", FontSize::System, false, false, false, Align::Center, 20, false, "", "", false, false, false, 0, 0, 0, 0},  // 26
    {"StaticText14", ControlKind::Label, -1, "GroupBox3", 32, 372, 246, 32, "Titolare (o collaboratore di età pari o sup. a 21 anni)", FontSize::System, false, false, true, Align::Left, 21, false, "", "", false, false, false, 0, 0, 0, 0},  // 27
    {"StaticText15", ControlKind::Label, -1, "GroupBox3", 282, 372, 30, 20, "Mesi", FontSize::System, false, false, false, Align::Left, 22, false, "", "", false, false, false, 0, 0, 0, 0},  // 28
    {"MesiTit", ControlKind::TextField, 1, "GroupBox3", 324, 372, 33, 22, "12", FontSize::System, false, false, false, Align::Default, 23, true, "99", "", false, false, false, 0, 0, 0, 0},  // 29
    {"StaticText16", ControlKind::Label, -1, "GroupBox3", 369, 372, 83, 30, "di cui pens. ultra 65enne", FontSize::System, false, false, true, Align::Left, 24, false, "", "", false, false, false, 0, 0, 0, 0},  // 30
    {"MesiPens", ControlKind::TextField, 1, "GroupBox3", 464, 372, 33, 22, "", FontSize::System, false, false, false, Align::Default, 25, true, "99", "", false, false, false, 0, 0, 0, 0},  // 31
    {"StaticText17", ControlKind::Label, -1, "GroupBox3", 32, 408, 212, 32, "Collaboratore di età inferiore a 21 anni", FontSize::System, false, false, true, Align::Left, 26, false, "", "", false, false, false, 0, 0, 0, 0},  // 32
    {"StaticText18", ControlKind::Label, -1, "GroupBox3", 282, 408, 30, 20, "Mesi", FontSize::System, false, false, false, Align::Left, 27, false, "", "", false, false, false, 0, 0, 0, 0},  // 33
    {"MesiColl", ControlKind::TextField, 1, "GroupBox3", 324, 408, 33, 22, "", FontSize::System, false, false, false, Align::Default, 28, true, "99", "", false, false, false, 0, 0, 0, 0},  // 34
    {"StaticText3", ControlKind::Label, -1, "GroupBox3", 32, 447, 195, 20, "Reddito Anno di Competenza", FontSize::System, false, false, false, Align::Left, 29, false, "", "", false, false, false, 0, 0, 0, 0},  // 35
    {"Reddito", ControlKind::TextField, 1, "GroupBox3", 239, 447, 112, 22, "", FontSize::System, false, false, false, Align::Right, 30, true, "999999999", "###,##0.00", false, false, false, 0, 0, 0, 0},  // 36
    {"StaticText5", ControlKind::Label, -1, "GroupBox3", 363, 447, 66, 20, "Contr.Ecc.", FontSize::System, false, false, false, Align::Left, 31, false, "", "", false, false, false, 0, 0, 0, 0},  // 37
    {"Contrib", ControlKind::TextField, 1, "GroupBox3", 433, 447, 104, 22, "", FontSize::System, false, false, false, Align::Right, 32, false, "", "", false, false, false, 0, 0, 0, 0},  // 38
    {"Separator3", ControlKind::Separator, -1, "GroupBox3", 32, 504, 934, 4, "", FontSize::None, false, false, false, Align::None, 37, false, "", "", false, false, false, 0, 0, 0, 0},  // 39
    {"pbCalcola", ControlKind::PushButton, -1, "GroupBox3", 456, 520, 80, 22, "Calcola", FontSize::System, false, false, false, Align::None, 38, false, "", "", false, true, false, 0, 0, 0, 0},  // 40
    {"Label1", ControlKind::Label, -1, "GroupBox3", 564, 173, 100, 20, "Minimale", FontSize::SmallSystem, false, false, false, Align::Left, 42, false, "", "", false, false, true, 0, 0, 0, 0},  // 41
    {"Minimale", ControlKind::TextField, 0, "GroupBox3", 667, 173, 85, 22, "", FontSize::SmallSystem, false, false, false, Align::Right, 43, false, "", "", false, false, true, 0, 0, 0, 0},  // 42
    {"Minimale", ControlKind::TextField, 1, "GroupBox3", 667, 348, 85, 22, "", FontSize::SmallSystem, false, false, false, Align::Right, 64, false, "", "", false, false, true, 0, 0, 0, 0},  // 43
    {"Label2", ControlKind::Label, -1, "GroupBox3", 564, 348, 100, 20, "Minimale", FontSize::SmallSystem, false, false, false, Align::Left, 63, false, "", "", false, false, true, 0, 0, 0, 0},  // 44
    {"Label3", ControlKind::Label, -1, "GroupBox3", 874, 143, 85, 20, "Contributi", FontSize::SmallSystem, false, false, false, Align::Center, 41, false, "", "", false, false, true, 0, 0, 0, 0},  // 45
    {"CtrMinimale", ControlKind::TextField, 0, "GroupBox3", 874, 173, 85, 22, "", FontSize::SmallSystem, false, false, false, Align::Right, 44, false, "", "", false, false, true, 0, 0, 0, 0},  // 46
    {"CtrMinimale", ControlKind::TextField, 1, "GroupBox3", 874, 348, 85, 22, "", FontSize::SmallSystem, false, false, false, Align::Right, 65, false, "", "", false, false, true, 0, 0, 0, 0},  // 47
    {"Label5", ControlKind::Label, -1, "GroupBox3", 564, 194, 100, 20, "Maternità", FontSize::SmallSystem, false, false, false, Align::Left, 45, false, "", "", false, false, true, 0, 0, 0, 0},  // 48
    {"CtrMat", ControlKind::TextField, 0, "GroupBox3", 874, 194, 85, 22, "", FontSize::SmallSystem, false, false, false, Align::Right, 46, false, "", "", false, false, true, 0, 0, 0, 0},  // 49
    {"CtrMat", ControlKind::TextField, 1, "GroupBox3", 874, 369, 85, 22, "", FontSize::SmallSystem, false, false, false, Align::Right, 67, false, "", "", false, false, true, 0, 0, 0, 0},  // 50
    {"Label6", ControlKind::Label, -1, "GroupBox3", 564, 369, 100, 20, "Maternità", FontSize::SmallSystem, false, false, false, Align::Left, 66, false, "", "", false, false, true, 0, 0, 0, 0},  // 51
    {"Label7", ControlKind::Label, -1, "GroupBox3", 667, 143, 85, 20, "Reddito", FontSize::SmallSystem, false, false, false, Align::Center, 39, false, "", "", false, false, true, 0, 0, 0, 0},  // 52
    {"Label8", ControlKind::Label, -1, "GroupBox3", 564, 236, 100, 20, "Prima fascia", FontSize::SmallSystem, false, false, false, Align::Left, 49, false, "", "", false, false, true, 0, 0, 0, 0},  // 53
    {"RedPrima", ControlKind::TextField, 0, "GroupBox3", 667, 236, 85, 22, "", FontSize::SmallSystem, false, false, false, Align::Right, 50, false, "", "", false, false, true, 0, 0, 0, 0},  // 54
    {"CtrPrima", ControlKind::TextField, 0, "GroupBox3", 874, 236, 85, 22, "", FontSize::SmallSystem, false, false, false, Align::Right, 52, false, "", "", false, false, true, 0, 0, 0, 0},  // 55
    {"CtrPrima", ControlKind::TextField, 1, "GroupBox3", 874, 411, 85, 22, "", FontSize::SmallSystem, false, false, false, Align::Right, 73, false, "", "", false, false, true, 0, 0, 0, 0},  // 56
    {"RedPrima", ControlKind::TextField, 1, "GroupBox3", 667, 411, 85, 22, "", FontSize::SmallSystem, false, false, false, Align::Right, 71, false, "", "", false, false, true, 0, 0, 0, 0},  // 57
    {"Label9", ControlKind::Label, -1, "GroupBox3", 564, 411, 100, 20, "Prima fascia", FontSize::SmallSystem, false, false, false, Align::Left, 70, false, "", "", false, false, true, 0, 0, 0, 0},  // 58
    {"Label10", ControlKind::Label, -1, "GroupBox3", 564, 257, 100, 20, "Seconda fascia", FontSize::SmallSystem, false, false, false, Align::Left, 53, false, "", "", false, false, true, 0, 0, 0, 0},  // 59
    {"CtrSeconda", ControlKind::TextField, 0, "GroupBox3", 874, 257, 85, 22, "", FontSize::SmallSystem, false, false, false, Align::Right, 56, false, "", "", false, false, true, 0, 0, 0, 0},  // 60
    {"RedSeconda", ControlKind::TextField, 0, "GroupBox3", 667, 257, 85, 22, "", FontSize::SmallSystem, false, false, false, Align::Right, 54, false, "", "", false, false, true, 0, 0, 0, 0},  // 61
    {"CtrSeconda", ControlKind::TextField, 1, "GroupBox3", 874, 432, 85, 22, "", FontSize::SmallSystem, false, false, false, Align::Right, 77, false, "", "", false, false, true, 0, 0, 0, 0},  // 62
    {"RedSeconda", ControlKind::TextField, 1, "GroupBox3", 667, 432, 85, 22, "", FontSize::SmallSystem, false, false, false, Align::Right, 75, false, "", "", false, false, true, 0, 0, 0, 0},  // 63
    {"Label11", ControlKind::Label, -1, "GroupBox3", 564, 432, 100, 20, "Seconda fascia", FontSize::SmallSystem, false, false, false, Align::Left, 74, false, "", "", false, false, true, 0, 0, 0, 0},  // 64
    {"Label12", ControlKind::Label, -1, "GroupBox3", 770, 143, 79, 20, "Aliquota Media", FontSize::SmallSystem, false, false, false, Align::Center, 40, false, "", "", false, false, true, 0, 0, 0, 0},  // 65
    {"AliqPrima", ControlKind::TextField, 0, "GroupBox3", 770, 236, 80, 22, "", FontSize::SmallSystem, false, false, false, Align::Right, 51, false, "", "", false, false, true, 0, 0, 0, 0},  // 66
    {"AliqPrima", ControlKind::TextField, 1, "GroupBox3", 770, 411, 80, 22, "", FontSize::SmallSystem, false, false, false, Align::Right, 72, false, "", "", false, false, true, 0, 0, 0, 0},  // 67
    {"AliqSeconda", ControlKind::TextField, 0, "GroupBox3", 770, 257, 80, 22, "", FontSize::SmallSystem, false, false, false, Align::Right, 55, false, "", "", false, false, true, 0, 0, 0, 0},  // 68
    {"AliqSeconda", ControlKind::TextField, 1, "GroupBox3", 770, 432, 80, 22, "", FontSize::SmallSystem, false, false, false, Align::Right, 76, false, "", "", false, false, true, 0, 0, 0, 0},  // 69
    {"Label13", ControlKind::Label, -1, "GroupBox3", 564, 215, 100, 20, "Tot. su Minimale", FontSize::SmallSystem, true, false, false, Align::Left, 47, false, "", "", false, false, true, 0, 0, 0, 0},  // 70
    {"TotaleCtrA", ControlKind::TextField, 0, "GroupBox3", 874, 215, 85, 22, "", FontSize::SmallSystem, true, false, false, Align::Right, 48, false, "", "", false, false, true, 0, 0, 0, 0},  // 71
    {"TotaleCtrA", ControlKind::TextField, 1, "GroupBox3", 874, 390, 85, 22, "", FontSize::SmallSystem, true, false, false, Align::Right, 69, false, "", "", false, false, true, 0, 0, 0, 0},  // 72
    {"Label14", ControlKind::Label, -1, "GroupBox3", 564, 390, 100, 20, "Tot. su Minimale", FontSize::SmallSystem, true, false, false, Align::Left, 68, false, "", "", false, false, true, 0, 0, 0, 0},  // 73
    {"Label15", ControlKind::Label, -1, "GroupBox3", 564, 278, 100, 20, "Totale su Ecced.", FontSize::SmallSystem, true, false, false, Align::Left, 57, false, "", "", false, false, true, 0, 0, 0, 0},  // 74
    {"TotaleRedB", ControlKind::TextField, 0, "GroupBox3", 667, 278, 85, 22, "", FontSize::SmallSystem, true, false, false, Align::Right, 58, false, "", "", false, false, true, 0, 0, 0, 0},  // 75
    {"TotaleCtrB", ControlKind::TextField, 0, "GroupBox3", 874, 278, 85, 22, "", FontSize::SmallSystem, true, false, false, Align::Right, 59, false, "", "", false, false, true, 0, 0, 0, 0},  // 76
    {"TotaleCtrB", ControlKind::TextField, 1, "GroupBox3", 874, 453, 85, 22, "", FontSize::SmallSystem, true, false, false, Align::Right, 80, false, "", "", false, false, true, 0, 0, 0, 0},  // 77
    {"TotaleRedB", ControlKind::TextField, 1, "GroupBox3", 667, 453, 85, 22, "", FontSize::SmallSystem, true, false, false, Align::Right, 79, false, "", "", false, false, true, 0, 0, 0, 0},  // 78
    {"Label16", ControlKind::Label, -1, "GroupBox3", 564, 453, 100, 20, "Totale su Ecced.", FontSize::SmallSystem, true, false, false, Align::Left, 78, false, "", "", false, false, true, 0, 0, 0, 0},  // 79
    {"Label17", ControlKind::Label, -1, "GroupBox3", 564, 299, 100, 20, "Totale", FontSize::SmallSystem, false, true, false, Align::Left, 60, false, "", "", false, false, true, 0, 0, 0, 0},  // 80
    {"Label18", ControlKind::Label, -1, "GroupBox3", 564, 474, 100, 20, "Totale", FontSize::SmallSystem, false, true, false, Align::Left, 81, false, "", "", false, false, true, 0, 0, 0, 0},  // 81
    {"TotaleRedG", ControlKind::TextField, 0, "GroupBox3", 667, 299, 85, 22, "", FontSize::SmallSystem, false, true, false, Align::Right, 61, false, "", "", false, false, true, 0, 0, 0, 0},  // 82
    {"TotaleRedG", ControlKind::TextField, 1, "GroupBox3", 667, 474, 85, 22, "", FontSize::SmallSystem, false, true, false, Align::Right, 82, false, "", "", false, false, true, 0, 0, 0, 0},  // 83
    {"TotaleCtrG", ControlKind::TextField, 0, "GroupBox3", 874, 299, 85, 22, "", FontSize::SmallSystem, false, true, false, Align::Right, 62, false, "", "", false, false, true, 0, 0, 0, 0},  // 84
    {"TotaleCtrG", ControlKind::TextField, 1, "GroupBox3", 874, 474, 85, 22, "", FontSize::SmallSystem, false, true, false, Align::Right, 83, false, "", "", false, false, true, 0, 0, 0, 0},  // 85
    {"Label19", ControlKind::Label, -1, "GroupBox3", 214, 300, 207, 20, "Importo di ogni singolo Acconto", FontSize::System, false, false, false, Align::Left, 17, false, "", "", false, false, true, 0, 0, 0, 0},  // 86
    {"SingAcc", ControlKind::TextField, -1, "GroupBox3", 433, 300, 104, 22, "", FontSize::System, false, false, false, Align::Right, 18, false, "", "", false, false, false, 0, 0, 0, 0},  // 87
    {"Label20", ControlKind::Label, -1, "GroupBox3", 32, 476, 158, 20, "Conguaglio: su Minimale", FontSize::System, false, false, false, Align::Left, 33, false, "", "", false, false, true, 0, 0, 0, 0},  // 88
    {"CongMin", ControlKind::TextField, -1, "GroupBox3", 193, 476, 104, 22, "", FontSize::System, false, false, false, Align::Right, 34, false, "", "", false, false, false, 0, 0, 0, 0},  // 89
    {"CongEcced", ControlKind::TextField, -1, "GroupBox3", 433, 476, 104, 22, "", FontSize::System, false, false, false, Align::Right, 36, false, "", "", false, false, false, 0, 0, 0, 0},  // 90
    {"Label21", ControlKind::Label, -1, "GroupBox3", 317, 476, 94, 20, "su Eccedenza", FontSize::System, false, false, false, Align::Left, 35, false, "", "", false, false, true, 0, 0, 0, 0},  // 91
    {"Line1", ControlKind::Line, -1, "GroupBox3", 549, 177, 100, 50, "", FontSize::None, false, false, false, Align::None, -1, false, "", "", false, false, false, 549, 177, 549, 320},  // 92
    {"Line2", ControlKind::Line, -1, "GroupBox3", 549, 350, 100, 50, "", FontSize::None, false, false, false, Align::None, -1, false, "", "", false, false, false, 549, 350, 549, 493},  // 93
    {"Toolbar11", ControlKind::Toolbar, -1, nullptr, 0, 3, 100, 32, "", FontSize::None, false, false, false, Align::None, -1, false, "", "", false, false, false, 0, 0, 0, 0},  // 94
}};
// clang-format on

}  // namespace quotavia
