#pragma once

// The windows' controls by their object names, typed, for the tests: the
// forms are the windows' own, so the tests reach into them only here.

#include "UiTestApp.h"

#include "testkit/FindControl.h"

#include "controls/ExplorerButton.h"
#include "controls/CreditsScroller.h"
#include "ui/widgets/DirectoryListBox.h"
#include "ui/widgets/DriveComboBox.h"
#include "ui/widgets/FileListBox.h"
#include "ui/widgets/FileNameLabel.h"
#include "ui/windows/AboutWindow.h"
#include "ui/windows/Cartridge.h"
#include "ui/windows/Main.h"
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

namespace hauptf {
inline QWidget* centralwidget() { return testkit::FindControl<QWidget>(uitest::Main(), "centralwidget"); }
inline QFrame* Panel2() { return testkit::FindControl<QFrame>(uitest::Main(), "Panel2"); }
inline TDriveComboBox* DriveComboBox1() { return testkit::FindControl<TDriveComboBox>(uitest::Main(), "DriveComboBox1"); }
inline TDirectoryListBox* DirectoryListBox1() { return testkit::FindControl<TDirectoryListBox>(uitest::Main(), "DirectoryListBox1"); }
inline TFileListBox* FileListBox1() { return testkit::FindControl<TFileListBox>(uitest::Main(), "FileListBox1"); }
inline QFrame* Panel3() { return testkit::FindControl<QFrame>(uitest::Main(), "Panel3"); }
inline QTabWidget* PageControl1() { return testkit::FindControl<QTabWidget>(uitest::Main(), "PageControl1"); }
inline QWidget* TabSheet1() { return testkit::FindControl<QWidget>(uitest::Main(), "TabSheet1"); }
inline QLabel* Label4() { return testkit::FindControl<QLabel>(uitest::Main(), "Label4"); }
inline QLabel* Label5() { return testkit::FindControl<QLabel>(uitest::Main(), "Label5"); }
inline QLabel* Label1() { return testkit::FindControl<QLabel>(uitest::Main(), "Label1"); }
inline QLineEdit* CartName() { return testkit::FindControl<QLineEdit>(uitest::Main(), "CartName"); }
inline QLabel* Label16() { return testkit::FindControl<QLabel>(uitest::Main(), "Label16"); }
inline QComboBox* Manufact() { return testkit::FindControl<QComboBox>(uitest::Main(), "Manufact"); }
inline QLabel* Label15() { return testkit::FindControl<QLabel>(uitest::Main(), "Label15"); }
inline QComboBox* Country() { return testkit::FindControl<QComboBox>(uitest::Main(), "Country"); }
inline QLabel* Label8() { return testkit::FindControl<QLabel>(uitest::Main(), "Label8"); }
inline QComboBox* CartSize() { return testkit::FindControl<QComboBox>(uitest::Main(), "CartSize"); }
inline QLabel* Label14() { return testkit::FindControl<QLabel>(uitest::Main(), "Label14"); }
inline QLineEdit* CartID() { return testkit::FindControl<QLineEdit>(uitest::Main(), "CartID"); }
inline QPushButton* Button2() { return testkit::FindControl<QPushButton>(uitest::Main(), "Button2"); }
inline QLabel* GateReason() { return testkit::FindControl<QLabel>(uitest::Main(), "GateReason"); }
inline QWidget* TabSheet2() { return testkit::FindControl<QWidget>(uitest::Main(), "TabSheet2"); }
inline QLabel* Label2() { return testkit::FindControl<QLabel>(uitest::Main(), "Label2"); }
inline QLabel* Label3() { return testkit::FindControl<QLabel>(uitest::Main(), "Label3"); }
inline QLabel* Label9() { return testkit::FindControl<QLabel>(uitest::Main(), "Label9"); }
inline QLineEdit* IntelName() { return testkit::FindControl<QLineEdit>(uitest::Main(), "IntelName"); }
inline QComboBox* WriteAs() { return testkit::FindControl<QComboBox>(uitest::Main(), "WriteAs"); }
inline QLabel* WriteAsLabel() { return testkit::FindControl<QLabel>(uitest::Main(), "WriteAsLabel"); }
inline QPushButton* Button1() { return testkit::FindControl<QPushButton>(uitest::Main(), "Button1"); }
inline QWidget* TabSheet3() { return testkit::FindControl<QWidget>(uitest::Main(), "TabSheet3"); }
inline QLabel* Label6() { return testkit::FindControl<QLabel>(uitest::Main(), "Label6"); }
inline QLabel* Label7() { return testkit::FindControl<QLabel>(uitest::Main(), "Label7"); }
inline QGroupBox* GroupBox1() { return testkit::FindControl<QGroupBox>(uitest::Main(), "GroupBox1"); }
inline QCheckBox* NumberChr() { return testkit::FindControl<QCheckBox>(uitest::Main(), "NumberChr"); }
inline QCheckBox* SpecialChr() { return testkit::FindControl<QCheckBox>(uitest::Main(), "SpecialChr"); }
inline QCheckBox* FlipChr() { return testkit::FindControl<QCheckBox>(uitest::Main(), "FlipChr"); }
inline QLabel* Label12() { return testkit::FindControl<QLabel>(uitest::Main(), "Label12"); }
inline TSpinEdit* NumChars() { return testkit::FindControl<TSpinEdit>(uitest::Main(), "NumChars"); }
inline QLabel* Label10() { return testkit::FindControl<QLabel>(uitest::Main(), "Label10"); }
inline QLineEdit* ExportChr() { return testkit::FindControl<QLineEdit>(uitest::Main(), "ExportChr"); }
inline QPushButton* Button3() { return testkit::FindControl<QPushButton>(uitest::Main(), "Button3"); }
inline QFrame* Panel1() { return testkit::FindControl<QFrame>(uitest::Main(), "Panel1"); }
inline QLabel* Label17() { return testkit::FindControl<QLabel>(uitest::Main(), "Label17"); }
inline TFileNameLabel* Dateiname() { return testkit::FindControl<TFileNameLabel>(uitest::Main(), "Dateiname"); }
inline TProgressBar* ProgressBar1() { return testkit::FindControl<TProgressBar>(uitest::Main(), "ProgressBar1"); }
inline QMenuBar* MainMenu1() { return testkit::FindControl<QMenuBar>(uitest::Main(), "MainMenu1"); }
inline QMenu* Program1() { return testkit::FindControl<QMenu>(uitest::Main(), "Program1"); }
inline QMenu* Tool1() { return testkit::FindControl<QMenu>(uitest::Main(), "Tool1"); }
inline QAction* About1() { return testkit::FindControl<QAction>(uitest::Main(), "About1"); }
inline QAction* N2() { return testkit::FindControl<QAction>(uitest::Main(), "N2"); }
inline QAction* Quit1() { return testkit::FindControl<QAction>(uitest::Main(), "Quit1"); }
inline QAction* Editor1() { return testkit::FindControl<QAction>(uitest::Main(), "Editor1"); }
inline QAction* iN2Mo1() { return testkit::FindControl<QAction>(uitest::Main(), "iN2Mo1"); }
inline QAction* N1() { return testkit::FindControl<QAction>(uitest::Main(), "N1"); }
inline QAction* CartridgeInfo1() { return testkit::FindControl<QAction>(uitest::Main(), "CartridgeInfo1"); }
inline QAction* Databases1() { return testkit::FindControl<QAction>(uitest::Main(), "Databases1"); }
} // namespace hauptf

namespace aboutwindow {
inline QFrame* leftPanel() { return testkit::FindControl<QFrame>(uitest::About(), "leftPanel"); }
inline QFrame* logoFrame() { return testkit::FindControl<QFrame>(uitest::About(), "logoFrame"); }
inline QLabel* logo() { return testkit::FindControl<QLabel>(uitest::About(), "logo"); }
inline QLabel* programName() { return testkit::FindControl<QLabel>(uitest::About(), "programName"); }
inline QLabel* versionLabel() { return testkit::FindControl<QLabel>(uitest::About(), "versionLabel"); }
inline QLabel* crewLabel() { return testkit::FindControl<QLabel>(uitest::About(), "crewLabel"); }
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
inline QLabel* homepageLink() { return testkit::FindControl<QLabel>(uitest::About(), "homepageLink"); }
inline QLabel* emailHeading() { return testkit::FindControl<QLabel>(uitest::About(), "emailHeading"); }
inline QLabel* emailLink() { return testkit::FindControl<QLabel>(uitest::About(), "emailLink"); }
inline QFrame* buttonPanel() { return testkit::FindControl<QFrame>(uitest::About(), "buttonPanel"); }
inline ExplorerButton* membersButton() { return testkit::FindControl<ExplorerButton>(uitest::About(), "membersButton"); }
inline ExplorerButton* okButton() { return testkit::FindControl<ExplorerButton>(uitest::About(), "okButton"); }
} // namespace aboutwindow

namespace stringswindow {
inline TStringListView* linesView() { return testkit::FindControl<TStringListView>(uitest::Strings(), "linesView"); }
} // namespace stringswindow

namespace cartridgebox {
inline QGroupBox* ImageGroup() { return testkit::FindControl<QGroupBox>(uitest::Cartridge(), "ImageGroup"); }
inline QLabel* ByteOrderLabel() { return testkit::FindControl<QLabel>(uitest::Cartridge(), "ByteOrderLabel"); }
inline QLineEdit* ByteOrder() { return testkit::FindControl<QLineEdit>(uitest::Cartridge(), "ByteOrder"); }
inline QLabel* TitleLabel() { return testkit::FindControl<QLabel>(uitest::Cartridge(), "TitleLabel"); }
inline QLineEdit* Title() { return testkit::FindControl<QLineEdit>(uitest::Cartridge(), "Title"); }
inline QLabel* GameCodeLabel() { return testkit::FindControl<QLabel>(uitest::Cartridge(), "GameCodeLabel"); }
inline QLineEdit* GameCode() { return testkit::FindControl<QLineEdit>(uitest::Cartridge(), "GameCode"); }
inline QLabel* RegionLabel() { return testkit::FindControl<QLabel>(uitest::Cartridge(), "RegionLabel"); }
inline QLineEdit* Region() { return testkit::FindControl<QLineEdit>(uitest::Cartridge(), "Region"); }
inline QLabel* RevisionLabel() { return testkit::FindControl<QLabel>(uitest::Cartridge(), "RevisionLabel"); }
inline QLineEdit* Revision() { return testkit::FindControl<QLineEdit>(uitest::Cartridge(), "Revision"); }
inline QLabel* ImageSizeLabel() { return testkit::FindControl<QLabel>(uitest::Cartridge(), "ImageSizeLabel"); }
inline QLineEdit* ImageSize() { return testkit::FindControl<QLineEdit>(uitest::Cartridge(), "ImageSize"); }
inline QGroupBox* HomebrewGroup() { return testkit::FindControl<QGroupBox>(uitest::Cartridge(), "HomebrewGroup"); }
inline QLabel* SaveTypeLabel() { return testkit::FindControl<QLabel>(uitest::Cartridge(), "SaveTypeLabel"); }
inline QLineEdit* SaveType() { return testkit::FindControl<QLineEdit>(uitest::Cartridge(), "SaveType"); }
inline QLabel* RealTimeClockLabel() { return testkit::FindControl<QLabel>(uitest::Cartridge(), "RealTimeClockLabel"); }
inline QLineEdit* RealTimeClock() { return testkit::FindControl<QLineEdit>(uitest::Cartridge(), "RealTimeClock"); }
inline QLabel* RegionFreeLabel() { return testkit::FindControl<QLabel>(uitest::Cartridge(), "RegionFreeLabel"); }
inline QLineEdit* RegionFree() { return testkit::FindControl<QLineEdit>(uitest::Cartridge(), "RegionFree"); }
inline QLabel* Port1Label() { return testkit::FindControl<QLabel>(uitest::Cartridge(), "Port1Label"); }
inline QLineEdit* Port1() { return testkit::FindControl<QLineEdit>(uitest::Cartridge(), "Port1"); }
inline QLabel* Port2Label() { return testkit::FindControl<QLabel>(uitest::Cartridge(), "Port2Label"); }
inline QLineEdit* Port2() { return testkit::FindControl<QLineEdit>(uitest::Cartridge(), "Port2"); }
inline QLabel* Port3Label() { return testkit::FindControl<QLabel>(uitest::Cartridge(), "Port3Label"); }
inline QLineEdit* Port3() { return testkit::FindControl<QLineEdit>(uitest::Cartridge(), "Port3"); }
inline QLabel* Port4Label() { return testkit::FindControl<QLabel>(uitest::Cartridge(), "Port4Label"); }
inline QLineEdit* Port4() { return testkit::FindControl<QLineEdit>(uitest::Cartridge(), "Port4"); }
inline QGroupBox* BootGroup() { return testkit::FindControl<QGroupBox>(uitest::Cartridge(), "BootGroup"); }
inline QLabel* ClockRateLabel() { return testkit::FindControl<QLabel>(uitest::Cartridge(), "ClockRateLabel"); }
inline QLineEdit* ClockRate() { return testkit::FindControl<QLineEdit>(uitest::Cartridge(), "ClockRate"); }
inline QLabel* BootAddressLabel() { return testkit::FindControl<QLabel>(uitest::Cartridge(), "BootAddressLabel"); }
inline QLineEdit* BootAddress() { return testkit::FindControl<QLineEdit>(uitest::Cartridge(), "BootAddress"); }
inline QLabel* LibraryVersionLabel() { return testkit::FindControl<QLabel>(uitest::Cartridge(), "LibraryVersionLabel"); }
inline QLineEdit* LibraryVersion() { return testkit::FindControl<QLineEdit>(uitest::Cartridge(), "LibraryVersion"); }
inline QLabel* BootChipLabel() { return testkit::FindControl<QLabel>(uitest::Cartridge(), "BootChipLabel"); }
inline QLineEdit* BootChip() { return testkit::FindControl<QLineEdit>(uitest::Cartridge(), "BootChip"); }
inline QGroupBox* CheckGroup() { return testkit::FindControl<QGroupBox>(uitest::Cartridge(), "CheckGroup"); }
inline QLabel* CheckCodeStoredLabel() { return testkit::FindControl<QLabel>(uitest::Cartridge(), "CheckCodeStoredLabel"); }
inline QLineEdit* CheckCodeStored() { return testkit::FindControl<QLineEdit>(uitest::Cartridge(), "CheckCodeStored"); }
inline QLabel* CheckCodeComputedLabel() { return testkit::FindControl<QLabel>(uitest::Cartridge(), "CheckCodeComputedLabel"); }
inline QLineEdit* CheckCodeComputed() { return testkit::FindControl<QLineEdit>(uitest::Cartridge(), "CheckCodeComputed"); }
inline QLabel* CheckCodeStateLabel() { return testkit::FindControl<QLabel>(uitest::Cartridge(), "CheckCodeStateLabel"); }
inline QLineEdit* CheckCodeState() { return testkit::FindControl<QLineEdit>(uitest::Cartridge(), "CheckCodeState"); }
inline QLabel* FixReason() { return testkit::FindControl<QLabel>(uitest::Cartridge(), "FixReason"); }
inline QPushButton* FixChecksum() { return testkit::FindControl<QPushButton>(uitest::Cartridge(), "FixChecksum"); }
inline QGroupBox* HashGroup() { return testkit::FindControl<QGroupBox>(uitest::Cartridge(), "HashGroup"); }
inline QLabel* Md5Label() { return testkit::FindControl<QLabel>(uitest::Cartridge(), "Md5Label"); }
inline QLineEdit* Md5() { return testkit::FindControl<QLineEdit>(uitest::Cartridge(), "Md5"); }
inline QLabel* Sha1Label() { return testkit::FindControl<QLabel>(uitest::Cartridge(), "Sha1Label"); }
inline QLineEdit* Sha1() { return testkit::FindControl<QLineEdit>(uitest::Cartridge(), "Sha1"); }
inline QLabel* Md5StoredLabel() { return testkit::FindControl<QLabel>(uitest::Cartridge(), "Md5StoredLabel"); }
inline QLineEdit* Md5Stored() { return testkit::FindControl<QLineEdit>(uitest::Cartridge(), "Md5Stored"); }
inline QLabel* Sha1StoredLabel() { return testkit::FindControl<QLabel>(uitest::Cartridge(), "Sha1StoredLabel"); }
inline QLineEdit* Sha1Stored() { return testkit::FindControl<QLineEdit>(uitest::Cartridge(), "Sha1Stored"); }
inline QLineEdit* Crc32() { return testkit::FindControl<QLineEdit>(uitest::Cartridge(), "Crc32"); }
inline QGroupBox* DatabaseGroup() { return testkit::FindControl<QGroupBox>(uitest::Cartridge(), "DatabaseGroup"); }
inline QLineEdit* DumpName() { return testkit::FindControl<QLineEdit>(uitest::Cartridge(), "DumpName"); }
inline QLineEdit* DumpStatus() { return testkit::FindControl<QLineEdit>(uitest::Cartridge(), "DumpStatus"); }
inline QLineEdit* DumpSource() { return testkit::FindControl<QLineEdit>(uitest::Cartridge(), "DumpSource"); }
inline QLineEdit* DumpSaveType() { return testkit::FindControl<QLineEdit>(uitest::Cartridge(), "DumpSaveType"); }
inline QLineEdit* DumpPlayers() { return testkit::FindControl<QLineEdit>(uitest::Cartridge(), "DumpPlayers"); }
inline QLineEdit* DumpAccessories() { return testkit::FindControl<QLineEdit>(uitest::Cartridge(), "DumpAccessories"); }
inline QLabel* RenameReason() { return testkit::FindControl<QLabel>(uitest::Cartridge(), "RenameReason"); }
inline QPushButton* RenameToDatabaseName() { return testkit::FindControl<QPushButton>(uitest::Cartridge(), "RenameToDatabaseName"); }
inline QLabel* Status() { return testkit::FindControl<QLabel>(uitest::Cartridge(), "Status"); }
inline QPushButton* CopyAll() { return testkit::FindControl<QPushButton>(uitest::Cartridge(), "CopyAll"); }
} // namespace cartridgebox
