/*
 * Gives tests typed access to the controls of the main, About, Strings and cartridge windows, one
 * namespace for each. A function asks uitest for its window and passes that, with the control's
 * object name, to testkit::FindControl; nothing is cached here, so the lookup is made again at
 * each call. The function and the string carry the same name, but the compiler checks only the
 * function: a control renamed in a form needs its string changed here as well. The names are also
 * the ones LayoutFaults() prints, so a reported fault leads straight to the function for that
 * control. The program has to be started before the first call, as StringBoxTest::initTestCase()
 * does.
 */
#pragma once

// The windows' controls by their object names, typed, for the tests: the
// forms are the windows' own, so the tests reach into them only here.

#include "UiTestApp.h"

#include "testkit/FindControl.h"

#include "ui/widgets/ExplorerButton.h"
#include "ui/widgets/CreditsScroller.h"
#include "ui/widgets/DirectoryListBox.h"
#include "ui/widgets/DriveComboBox.h"
#include "ui/widgets/FileListBox.h"
#include "ui/widgets/FileNameLabel.h"
#include "ui/windows/AboutWindow.h"
#include "ui/windows/CartridgeWindow.h"
#include "ui/windows/MainWindow.h"
#include "ui/windows/StringsWindow.h"
#include "ui/widgets/ProgressBar.h"
#include "ui/widgets/SpinEdit.h"
#include "ui/widgets/StringListView.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>

namespace mainwindow {
// Qt object names are case-sensitive, so this one stays all in lower case, unlike browserPanel and
// the others of two words. The functions are inline so that several test sources of one program
// can include them.
inline QWidget* centralwidget() { return testkit::FindControl<QWidget>(uitest::Main(), "centralwidget"); }
// A plain QFrame has no branch in CaptionFault() or HeightFault(), so LayoutFaults() checks a
// panel only for its place: whether it sticks out of its parent or overlaps a sibling.
inline QFrame* browserPanel() { return testkit::FindControl<QFrame>(uitest::Main(), "browserPanel"); }
// Returned as the program's own class, so that a test can use the members of DriveComboBox without
// a cast.
inline DriveComboBox* driveCombo() { return testkit::FindControl<DriveComboBox>(uitest::Main(), "driveCombo"); }
inline DirectoryListBox* directoryList()
{
    return testkit::FindControl<DirectoryListBox>(uitest::Main(), "directoryList");
}
inline FileListBox* fileList() { return testkit::FindControl<FileListBox>(uitest::Main(), "fileList"); }
inline QFrame* pagesPanel() { return testkit::FindControl<QFrame>(uitest::Main(), "pagesPanel"); }
// LayoutFaults() compares the width the tab bar asks for with the room it has, as squeezed tabs
// cut their titles: 300 asked and 280 given is reported as "needs 300 px for its tabs, has 280".
inline QTabWidget* pages() { return testkit::FindControl<QTabWidget>(uitest::Main(), "pages"); }
// LayoutFaults() passes over widgets that are not visible, so controls on a tab page are checked
// only while that page is in front. A test of several pages has to bring each one up and check
// again.
inline QWidget* headerEditorPage() { return testkit::FindControl<QWidget>(uitest::Main(), "headerEditorPage"); }
// How LayoutFaults() measures a label depends on its wordWrap: wrapped text must fit in height at
// the label's present width, other text must fit in width on one line.
inline QLabel* headerIntroLabel() { return testkit::FindControl<QLabel>(uitest::Main(), "headerIntroLabel"); }
inline QLabel* headerDoItLabel() { return testkit::FindControl<QLabel>(uitest::Main(), "headerDoItLabel"); }
// For a label with a buddy CaptionFault() takes out the '&' before measuring, so "&Name" counts as
// "Name". Without a buddy the '&' is drawn, and it counts.
inline QLabel* moduleNameLabel() { return testkit::FindControl<QLabel>(uitest::Main(), "moduleNameLabel"); }
// For a line edit LayoutFaults() wants the font's height plus the frame above and below: a font 13
// high with a frame of 2 needs 13 + 2 * 2 = 17 pixels.
inline QLineEdit* moduleNameEdit() { return testkit::FindControl<QLineEdit>(uitest::Main(), "moduleNameEdit"); }
inline QLabel* manufacturerLabel() { return testkit::FindControl<QLabel>(uitest::Main(), "manufacturerLabel"); }
// A combo box has to meet the same height rule as a line edit, but the width of its entries is not
// measured, so a long entry that is cut gives no fault.
inline QComboBox* manufacturerCombo() { return testkit::FindControl<QComboBox>(uitest::Main(), "manufacturerCombo"); }
inline QLabel* countryLabel() { return testkit::FindControl<QLabel>(uitest::Main(), "countryLabel"); }
inline QComboBox* countryCombo() { return testkit::FindControl<QComboBox>(uitest::Main(), "countryCombo"); }
inline QLabel* sizeLabel() { return testkit::FindControl<QLabel>(uitest::Main(), "sizeLabel"); }
inline QComboBox* sizeCombo() { return testkit::FindControl<QComboBox>(uitest::Main(), "sizeCombo"); }
inline QLabel* cartIdLabel() { return testkit::FindControl<QLabel>(uitest::Main(), "cartIdLabel"); }
inline QLineEdit* cartIdEdit() { return testkit::FindControl<QLineEdit>(uitest::Main(), "cartIdEdit"); }
// A button's caption has to fit inside the bevel, not just the button: a caption of 70 pixels on a
// button 80 wide with 6 taken on each side is reported as "needs 70 px, has 68".
inline QPushButton* writeHeaderButton()
{
    return testkit::FindControl<QPushButton>(uitest::Main(), "writeHeaderButton");
}
// LayoutFaults() skips a label whose text is empty. To learn whether a message fits here, a test
// has to have it on display when the check runs.
inline QLabel* gateReasonLabel() { return testkit::FindControl<QLabel>(uitest::Main(), "gateReasonLabel"); }
// QTabWidget puts its pages into an inner stack of its own, so the parentWidget() of a page in it
// is that stack and not the tab widget.
inline QWidget* converterPage() { return testkit::FindControl<QWidget>(uitest::Main(), "converterPage"); }
inline QLabel* convertIntroLabel() { return testkit::FindControl<QLabel>(uitest::Main(), "convertIntroLabel"); }
inline QLabel* convertNotationLabel() { return testkit::FindControl<QLabel>(uitest::Main(), "convertNotationLabel"); }
inline QLabel* outputPathLabel() { return testkit::FindControl<QLabel>(uitest::Main(), "outputPathLabel"); }
inline QLineEdit* outputPathEdit() { return testkit::FindControl<QLineEdit>(uitest::Main(), "outputPathEdit"); }
inline QComboBox* writeAsCombo() { return testkit::FindControl<QComboBox>(uitest::Main(), "writeAsCombo"); }
inline QLabel* writeAsLabel() { return testkit::FindControl<QLabel>(uitest::Main(), "writeAsLabel"); }
inline QPushButton* convertButton() { return testkit::FindControl<QPushButton>(uitest::Main(), "convertButton"); }
inline QWidget* stringParserPage() { return testkit::FindControl<QWidget>(uitest::Main(), "stringParserPage"); }
inline QLabel* parserIntroLabel() { return testkit::FindControl<QLabel>(uitest::Main(), "parserIntroLabel"); }
inline QLabel* parserAsciiLabel() { return testkit::FindControl<QLabel>(uitest::Main(), "parserAsciiLabel"); }
// Positions of children count from the group's own corner, and LayoutFaults() checks them against
// a rectangle at 0,0 of the group's size: in a group 150 wide, a child at x 100 with a width of 60
// sticks out.
inline QGroupBox* optionsGroup() { return testkit::FindControl<QGroupBox>(uitest::Main(), "optionsGroup"); }
// A check box needs room for the indicator and the gap as well as for its caption: 13 + 4 + 90
// means that 107 pixels are wanted of the whole width.
inline QCheckBox* numbersCheck() { return testkit::FindControl<QCheckBox>(uitest::Main(), "numbersCheck"); }
inline QCheckBox* specialCharsCheck() { return testkit::FindControl<QCheckBox>(uitest::Main(), "specialCharsCheck"); }
// StringBoxTest sets this with setChecked(), which emits toggled() on a change but not clicked().
// A test of something tied to clicked() has to use the mouse or click().
inline QCheckBox* byteFlipCheck() { return testkit::FindControl<QCheckBox>(uitest::Main(), "byteFlipCheck"); }
inline QLabel* minimumLengthLabel() { return testkit::FindControl<QLabel>(uitest::Main(), "minimumLengthLabel"); }
inline SpinEdit* minimumLengthSpin() { return testkit::FindControl<SpinEdit>(uitest::Main(), "minimumLengthSpin"); }
inline QLabel* exportPathLabel() { return testkit::FindControl<QLabel>(uitest::Main(), "exportPathLabel"); }
inline QLineEdit* exportPathEdit() { return testkit::FindControl<QLineEdit>(uitest::Main(), "exportPathEdit"); }
// StringBoxTest::Search() presses this with the mouse. Qt drops mouse clicks on a disabled button,
// so the list would then keep the lines of the search before; the row counts checked afterwards
// bring that to light.
inline QPushButton* searchButton() { return testkit::FindControl<QPushButton>(uitest::Main(), "searchButton"); }
inline QFrame* statusPanel() { return testkit::FindControl<QFrame>(uitest::Main(), "statusPanel"); }
inline QLabel* fileNameCaption() { return testkit::FindControl<QLabel>(uitest::Main(), "fileNameCaption"); }
// Left out of the width check, since it shortens a name that does not fit. HeightFault() makes no
// such exception, so its height is still checked.
inline FileNameLabel* fileNameLabel() { return testkit::FindControl<FileNameLabel>(uitest::Main(), "fileNameLabel"); }
inline ProgressBar* progressBar() { return testkit::FindControl<ProgressBar>(uitest::Main(), "progressBar"); }
inline QMenuBar* mainMenu() { return testkit::FindControl<QMenuBar>(uitest::Main(), "mainMenu"); }
// A QMenu is a window of its own, so its window() is not the main window and LayoutFaults() on the
// main window does not look at it.
inline QMenu* programMenu() { return testkit::FindControl<QMenu>(uitest::Main(), "programMenu"); }
inline QMenu* toolMenu() { return testkit::FindControl<QMenu>(uitest::Main(), "toolMenu"); }
// An action is no widget: it has no geometry, QTest::mouseClick() cannot take it, and
// LayoutFaults() does not see it. A test sets it off with trigger() or through its menu.
inline QAction* aboutAction() { return testkit::FindControl<QAction>(uitest::Main(), "aboutAction"); }
// In Qt a separator in a menu is itself a QAction, hence the type.
inline QAction* quitSeparator() { return testkit::FindControl<QAction>(uitest::Main(), "quitSeparator"); }
inline QAction* quitAction() { return testkit::FindControl<QAction>(uitest::Main(), "quitAction"); }
inline QAction* headerEditorAction() { return testkit::FindControl<QAction>(uitest::Main(), "headerEditorAction"); }
inline QAction* converterAction() { return testkit::FindControl<QAction>(uitest::Main(), "converterAction"); }
inline QAction* stringParserAction() { return testkit::FindControl<QAction>(uitest::Main(), "stringParserAction"); }
inline QAction* cartridgeInfoAction() { return testkit::FindControl<QAction>(uitest::Main(), "cartridgeInfoAction"); }
inline QAction* databasesAction() { return testkit::FindControl<QAction>(uitest::Main(), "databasesAction"); }
} // namespace mainwindow

namespace aboutwindow {
// Where two siblings are meant to overlap, their names go as a pair into the second argument of
// LayoutFaults(). Either order will do, since both are looked up.
inline QFrame* leftPanel() { return testkit::FindControl<QFrame>(uitest::About(), "leftPanel"); }
inline QFrame* logoFrame() { return testkit::FindControl<QFrame>(uitest::About(), "logoFrame"); }
// HeightFault() passes over a label that holds a pixmap, and CaptionFault() one without text, so a
// label with only a picture is checked for its place alone.
inline QLabel* logo() { return testkit::FindControl<QLabel>(uitest::About(), "logo"); }
inline QLabel* programName() { return testkit::FindControl<QLabel>(uitest::About(), "programName"); }
inline QLabel* versionLabel() { return testkit::FindControl<QLabel>(uitest::About(), "versionLabel"); }
inline QLabel* crewLabel() { return testkit::FindControl<QLabel>(uitest::About(), "crewLabel"); }
// LayoutFaults() skips what lies inside the scroller, at any depth, as the walk goes up through
// the parents. It starts at the parent, so the scroller itself is still checked.
inline CreditsScroller* credits() { return testkit::FindControl<CreditsScroller>(uitest::About(), "credits"); }
inline QLabel* useLine() { return testkit::FindControl<QLabel>(uitest::About(), "useLine"); }
inline QLabel* riskLine() { return testkit::FindControl<QLabel>(uitest::About(), "riskLine"); }
inline QLabel* upperRule() { return testkit::FindControl<QLabel>(uitest::About(), "upperRule"); }
inline QLabel* compiledLine() { return testkit::FindControl<QLabel>(uitest::About(), "compiledLine"); }
inline QLabel* lowerRule() { return testkit::FindControl<QLabel>(uitest::About(), "lowerRule"); }
inline QLabel* greetsLine() { return testkit::FindControl<QLabel>(uitest::About(), "greetsLine"); }
inline QLabel* tinkerersLine() { return testkit::FindControl<QLabel>(uitest::About(), "tinkerersLine"); }
inline QLabel* deserveLine() { return testkit::FindControl<QLabel>(uitest::About(), "deserveLine"); }
inline QLabel* endLine() { return testkit::FindControl<QLabel>(uitest::About(), "endLine"); }
inline QLabel* creditsPicture() { return testkit::FindControl<QLabel>(uitest::About(), "creditsPicture"); }
// isVisible() is false for a widget with a hidden ancestor, so while this panel is hidden
// LayoutFaults() checks neither it nor the controls in it.
inline QFrame* memberPanel() { return testkit::FindControl<QFrame>(uitest::About(), "memberPanel"); }
inline QLabel* memberHeading() { return testkit::FindControl<QLabel>(uitest::About(), "memberHeading"); }
inline QLabel* jobHeading() { return testkit::FindControl<QLabel>(uitest::About(), "jobHeading"); }
inline QLabel* memberRule() { return testkit::FindControl<QLabel>(uitest::About(), "memberRule"); }
inline QLabel* codeMember() { return testkit::FindControl<QLabel>(uitest::About(), "codeMember"); }
inline QLabel* codeJob() { return testkit::FindControl<QLabel>(uitest::About(), "codeJob"); }
inline QLabel* headerMember() { return testkit::FindControl<QLabel>(uitest::About(), "headerMember"); }
inline QLabel* headerJob() { return testkit::FindControl<QLabel>(uitest::About(), "headerJob"); }
inline QLabel* graphicsMember() { return testkit::FindControl<QLabel>(uitest::About(), "graphicsMember"); }
inline QLabel* graphicsJob() { return testkit::FindControl<QLabel>(uitest::About(), "graphicsJob"); }
inline QLabel* swappingMember() { return testkit::FindControl<QLabel>(uitest::About(), "swappingMember"); }
inline QLabel* swappingJob() { return testkit::FindControl<QLabel>(uitest::About(), "swappingJob"); }
inline QLabel* parserMember() { return testkit::FindControl<QLabel>(uitest::About(), "parserMember"); }
inline QLabel* parserJob() { return testkit::FindControl<QLabel>(uitest::About(), "parserJob"); }
inline QLabel* testingMember() { return testkit::FindControl<QLabel>(uitest::About(), "testingMember"); }
inline QLabel* testingJob() { return testkit::FindControl<QLabel>(uitest::About(), "testingJob"); }
inline QLabel* documentationMember() { return testkit::FindControl<QLabel>(uitest::About(), "documentationMember"); }
inline QLabel* documentationJob() { return testkit::FindControl<QLabel>(uitest::About(), "documentationJob"); }
inline QLabel* supportMember() { return testkit::FindControl<QLabel>(uitest::About(), "supportMember"); }
inline QLabel* supportJob() { return testkit::FindControl<QLabel>(uitest::About(), "supportJob"); }
inline QLabel* homepageHeading() { return testkit::FindControl<QLabel>(uitest::About(), "homepageHeading"); }
// CaptionFault() measures text() character by character on a label without word wrap, so tags in a
// rich text would count towards the width it needs.
inline QLabel* homepageLink() { return testkit::FindControl<QLabel>(uitest::About(), "homepageLink"); }
inline QLabel* emailHeading() { return testkit::FindControl<QLabel>(uitest::About(), "emailHeading"); }
inline QLabel* emailLink() { return testkit::FindControl<QLabel>(uitest::About(), "emailLink"); }
inline QFrame* buttonPanel() { return testkit::FindControl<QFrame>(uitest::About(), "buttonPanel"); }
// HeightFault() covers any QAbstractButton, but CaptionFault() only QPushButton and QCheckBox, so
// the width of the caption is checked only if ExplorerButton derives from one of these.
inline ExplorerButton* membersButton()
{
    return testkit::FindControl<ExplorerButton>(uitest::About(), "membersButton");
}
inline ExplorerButton* okButton() { return testkit::FindControl<ExplorerButton>(uitest::About(), "okButton"); }
} // namespace aboutwindow

namespace stringswindow {
// The exact type is needed for RowHeight(); elsewhere StringBoxTest holds the list as a QListView.
// Mouse clicks go to its viewport(), in whose coordinates visualRect() answers, and keys go to the
// list itself.
inline StringListView* linesView() { return testkit::FindControl<StringListView>(uitest::Strings(), "linesView"); }
} // namespace stringswindow

namespace cartridgewindow {
inline QGroupBox* imageGroup() { return testkit::FindControl<QGroupBox>(uitest::Cartridge(), "imageGroup"); }
// In this namespace a caption ends in Label and the field it belongs to has the same name without
// it, here byteOrder().
inline QLabel* byteOrderLabel() { return testkit::FindControl<QLabel>(uitest::Cartridge(), "byteOrderLabel"); }
inline QLineEdit* byteOrder() { return testkit::FindControl<QLineEdit>(uitest::Cartridge(), "byteOrder"); }
inline QLabel* titleLabel() { return testkit::FindControl<QLabel>(uitest::Cartridge(), "titleLabel"); }
inline QLineEdit* title() { return testkit::FindControl<QLineEdit>(uitest::Cartridge(), "title"); }
inline QLabel* gameCodeLabel() { return testkit::FindControl<QLabel>(uitest::Cartridge(), "gameCodeLabel"); }
inline QLineEdit* gameCode() { return testkit::FindControl<QLineEdit>(uitest::Cartridge(), "gameCode"); }
inline QLabel* regionLabel() { return testkit::FindControl<QLabel>(uitest::Cartridge(), "regionLabel"); }
inline QLineEdit* region() { return testkit::FindControl<QLineEdit>(uitest::Cartridge(), "region"); }
inline QLabel* revisionLabel() { return testkit::FindControl<QLabel>(uitest::Cartridge(), "revisionLabel"); }
inline QLineEdit* revision() { return testkit::FindControl<QLineEdit>(uitest::Cartridge(), "revision"); }
inline QLabel* imageSizeLabel() { return testkit::FindControl<QLabel>(uitest::Cartridge(), "imageSizeLabel"); }
inline QLineEdit* imageSize() { return testkit::FindControl<QLineEdit>(uitest::Cartridge(), "imageSize"); }
inline QGroupBox* homebrewGroup() { return testkit::FindControl<QGroupBox>(uitest::Cartridge(), "homebrewGroup"); }
inline QLabel* saveTypeLabel() { return testkit::FindControl<QLabel>(uitest::Cartridge(), "saveTypeLabel"); }
inline QLineEdit* saveType() { return testkit::FindControl<QLineEdit>(uitest::Cartridge(), "saveType"); }
inline QLabel* realTimeClockLabel() { return testkit::FindControl<QLabel>(uitest::Cartridge(), "realTimeClockLabel"); }
inline QLineEdit* realTimeClock() { return testkit::FindControl<QLineEdit>(uitest::Cartridge(), "realTimeClock"); }
inline QLabel* regionFreeLabel() { return testkit::FindControl<QLabel>(uitest::Cartridge(), "regionFreeLabel"); }
inline QLineEdit* regionFree() { return testkit::FindControl<QLineEdit>(uitest::Cartridge(), "regionFree"); }
inline QLabel* port1Label() { return testkit::FindControl<QLabel>(uitest::Cartridge(), "port1Label"); }
// The fields port1() to port4() have the same signature, so a test can put the four functions into
// an array and loop over them.
inline QLineEdit* port1() { return testkit::FindControl<QLineEdit>(uitest::Cartridge(), "port1"); }
inline QLabel* port2Label() { return testkit::FindControl<QLabel>(uitest::Cartridge(), "port2Label"); }
inline QLineEdit* port2() { return testkit::FindControl<QLineEdit>(uitest::Cartridge(), "port2"); }
inline QLabel* port3Label() { return testkit::FindControl<QLabel>(uitest::Cartridge(), "port3Label"); }
inline QLineEdit* port3() { return testkit::FindControl<QLineEdit>(uitest::Cartridge(), "port3"); }
inline QLabel* port4Label() { return testkit::FindControl<QLabel>(uitest::Cartridge(), "port4Label"); }
inline QLineEdit* port4() { return testkit::FindControl<QLineEdit>(uitest::Cartridge(), "port4"); }
inline QGroupBox* bootGroup() { return testkit::FindControl<QGroupBox>(uitest::Cartridge(), "bootGroup"); }
inline QLabel* clockRateLabel() { return testkit::FindControl<QLabel>(uitest::Cartridge(), "clockRateLabel"); }
inline QLineEdit* clockRate() { return testkit::FindControl<QLineEdit>(uitest::Cartridge(), "clockRate"); }
inline QLabel* bootAddressLabel() { return testkit::FindControl<QLabel>(uitest::Cartridge(), "bootAddressLabel"); }
inline QLineEdit* bootAddress() { return testkit::FindControl<QLineEdit>(uitest::Cartridge(), "bootAddress"); }
inline QLabel* libraryVersionLabel()
{
    return testkit::FindControl<QLabel>(uitest::Cartridge(), "libraryVersionLabel");
}
inline QLineEdit* libraryVersion() { return testkit::FindControl<QLineEdit>(uitest::Cartridge(), "libraryVersion"); }
inline QLabel* bootChipLabel() { return testkit::FindControl<QLabel>(uitest::Cartridge(), "bootChipLabel"); }
inline QLineEdit* bootChip() { return testkit::FindControl<QLineEdit>(uitest::Cartridge(), "bootChip"); }
inline QGroupBox* checkGroup() { return testkit::FindControl<QGroupBox>(uitest::Cartridge(), "checkGroup"); }
inline QLabel* checkCodeStoredLabel()
{
    return testkit::FindControl<QLabel>(uitest::Cartridge(), "checkCodeStoredLabel");
}
inline QLineEdit* checkCodeStored() { return testkit::FindControl<QLineEdit>(uitest::Cartridge(), "checkCodeStored"); }
inline QLabel* checkCodeComputedLabel()
{
    return testkit::FindControl<QLabel>(uitest::Cartridge(), "checkCodeComputedLabel");
}
inline QLineEdit* checkCodeComputed()
{
    return testkit::FindControl<QLineEdit>(uitest::Cartridge(), "checkCodeComputed");
}
inline QLabel* checkCodeStateLabel()
{
    return testkit::FindControl<QLabel>(uitest::Cartridge(), "checkCodeStateLabel");
}
inline QLineEdit* checkCodeState() { return testkit::FindControl<QLineEdit>(uitest::Cartridge(), "checkCodeState"); }
// A word-wrapped label that is too low gives two faults, one from each check: with 26 pixels
// needed and 13 there, "caption clipped, needs 26 px of height, has 13" and "text cut, needs 26 px
// down, has 13".
inline QLabel* fixReason() { return testkit::FindControl<QLabel>(uitest::Cartridge(), "fixReason"); }
inline QPushButton* fixCheckCodeButton()
{
    return testkit::FindControl<QPushButton>(uitest::Cartridge(), "fixCheckCodeButton");
}
inline QGroupBox* hashGroup() { return testkit::FindControl<QGroupBox>(uitest::Cartridge(), "hashGroup"); }
inline QLabel* md5Label() { return testkit::FindControl<QLabel>(uitest::Cartridge(), "md5Label"); }
// LayoutFaults() does not measure the text in a line edit, so a value too long for the field gives
// no fault. A test that wants it shown whole has to compare the widths itself, as
// StringBoxTest::frameAndList() does for a line of the list.
inline QLineEdit* md5() { return testkit::FindControl<QLineEdit>(uitest::Cartridge(), "md5"); }
inline QLabel* sha1Label() { return testkit::FindControl<QLabel>(uitest::Cartridge(), "sha1Label"); }
inline QLineEdit* sha1() { return testkit::FindControl<QLineEdit>(uitest::Cartridge(), "sha1"); }
inline QLabel* md5StoredLabel() { return testkit::FindControl<QLabel>(uitest::Cartridge(), "md5StoredLabel"); }
inline QLineEdit* md5Stored() { return testkit::FindControl<QLineEdit>(uitest::Cartridge(), "md5Stored"); }
inline QLabel* sha1StoredLabel() { return testkit::FindControl<QLabel>(uitest::Cartridge(), "sha1StoredLabel"); }
inline QLineEdit* sha1Stored() { return testkit::FindControl<QLineEdit>(uitest::Cartridge(), "sha1Stored"); }
// This field and the dump fields below have no function for a caption.
inline QLineEdit* crc32() { return testkit::FindControl<QLineEdit>(uitest::Cartridge(), "crc32"); }
inline QGroupBox* databaseGroup() { return testkit::FindControl<QGroupBox>(uitest::Cartridge(), "databaseGroup"); }
inline QLineEdit* dumpName() { return testkit::FindControl<QLineEdit>(uitest::Cartridge(), "dumpName"); }
inline QLineEdit* dumpStatus() { return testkit::FindControl<QLineEdit>(uitest::Cartridge(), "dumpStatus"); }
inline QLineEdit* dumpSource() { return testkit::FindControl<QLineEdit>(uitest::Cartridge(), "dumpSource"); }
inline QLineEdit* dumpSaveType() { return testkit::FindControl<QLineEdit>(uitest::Cartridge(), "dumpSaveType"); }
inline QLineEdit* dumpPlayers() { return testkit::FindControl<QLineEdit>(uitest::Cartridge(), "dumpPlayers"); }
inline QLineEdit* dumpAccessories() { return testkit::FindControl<QLineEdit>(uitest::Cartridge(), "dumpAccessories"); }
inline QLabel* renameReason() { return testkit::FindControl<QLabel>(uitest::Cartridge(), "renameReason"); }
// The room inside a button comes from the widget's style, so the same caption at the same size can
// fit under one style and be reported under another.
inline QPushButton* renameToDatabaseNameButton()
{
    return testkit::FindControl<QPushButton>(uitest::Cartridge(), "renameToDatabaseNameButton");
}
// Short names such as status and title lean on the namespace; a using directive would mix them
// with the test's own names.
inline QLabel* status() { return testkit::FindControl<QLabel>(uitest::Cartridge(), "status"); }
// LayoutFaults() reports an overlapping pair once, naming first the widget with the lower address.
// That order can change from run to run, so a test should not compare the wording with a fixed
// text.
inline QPushButton* copyAllButton() { return testkit::FindControl<QPushButton>(uitest::Cartridge(), "copyAllButton"); }
} // namespace cartridgewindow
