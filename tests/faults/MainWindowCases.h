#pragma once

// What the main window's fault cases share, one program a topic: the
// images they load, the window's fields and buttons as a person uses them,
// and the second program some cases need, which is the same program
// started again with "--child" and one of the commands of RunSecondProgram.
// Full file systems and read-only media are real mounts (as root), kills
// and second programs are real processes. A case that cannot run here says
// why (SKIP), and CTest lists it as not run.

#include "FileSnapshot.h"
#include "core/image/ByteOrder.h"
#include "ui/support/ModalCatcher.h"

#include <QLineEdit>
#include <QObject>
#include <QListWidget>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdint>
#include <functional>
#include <set>
#include <string>

class MainWindow;

namespace faulttest {

constexpr std::uint64_t EightMiB = 8'388'608;

// The 64 header bytes in the cartridge's own (big-endian) order.
std::string CanonicalHeader(const std::string& name, const std::string& id, char country, char version);
// An image of random bytes (of the seed) under the header, stored in the order.
std::string Image(const std::string& canonicalHeader, core::ByteOrder order, std::uint64_t size = EightMiB,
                  unsigned seed = 1);
// Writes a byte-swapped 8 MiB image with the given title and ID; its path.
std::string WriteImageFile(const QTemporaryDir& dir, const char* name, const std::string& title, const std::string& id,
                           char country = 'E', char version = 0);

QString Path(const QTemporaryDir& dir, const char* name);
// A name as the program's own bytes.
std::string Bytes(const QString& path);

MainWindow& Main();
QLineEdit* Field(const char* name);
QListWidget* Files();
// The text of the header editor's field (a line or a combo box).
QString Shown(const char* name);
// The name of the file the header editor shows.
QString LoadedFileName();
// Shows the directory and clicks the named file in the list.
void Select(const QTemporaryDir& dir, const QString& name);
// Clicks a button of the main window with its page in front, as a person would.
void Click(const char* button);
int RowOf(const QString& name);
void PressOn(int row, Qt::MouseButton button, Qt::KeyboardModifiers modifiers = {});
// A press on one entry, a move with the button held and a release on another.
void Drag(int fromRow, int toRow);
QString FirstBoxText(const ModalCatcher& boxes);

// Types a name and clicks Change: it writes into the file whose header is
// shown (its stored name bytes begin as given), and into no other.
void ChangeOnlyTheShownFile(const QTemporaryDir& dir, const FileSnapshot& before, const char* file, const QString& name,
                            const std::string& storedName);
// What an export of the Strings window's list holds: its lines, each ended by CR LF.
std::string ExportOfTheList();
// Searches the selected file with its export going to exportName, as the
// String Parser page does, and leaves the page as the other cases expect it.
void SearchWithExport(const QString& exportName);
// The names in a directory that have the pattern of an output's hidden copy.
std::set<std::string> HiddenCopiesIn(const std::string& directory);
// Gives to the times of from, as a copy that keeps them (cp -a) has them.
bool CopyTimes(const std::string& from, const std::string& to);

// This program again as the second program, on one of the commands below;
// beforeStart runs in it first. Its exit code, or 1000 plus the signal
// that ended it.
int RunSecondProgram(const QStringList& command, const std::function<bool()>& beforeStart = {});
// The path of this program, for a second program started another way.
std::string ThisProgram();
// The second program: the same windows on the offscreen platform, on
//   change-name IMAGE NAME     Change (0, or 4 for a box)
//   convert IMAGE OUTPUT       Convert (0; 5 for "Access denied.", 4 for another box)
//   convert-and-die IMAGE OUTPUT  killed with SIGKILL while the bar moves (3: it ended first)
//   leave-hidden-copy OUTPUT   killed while its output has a hidden name
int SecondProgram(const QStringList& arguments);

// The cases of a topic derive from it: the program's windows are shown
// once, and every case starts with the main window in front and the lists
// at their default limits.
class MainWindowCases : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
};

} // namespace faulttest
