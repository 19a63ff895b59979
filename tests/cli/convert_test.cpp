// cartwerk-cli convert, run as a user runs it: every order into every order,
// the names it writes, its refusals and their messages, several files with
// one failing, and its pair swap beside the window's Convert.

#include "../ui/support/Controls.h"
#include "../ui/support/ModalCatcher.h"
#include "../ui/support/UiTestApp.h"
#include "../common/LockHolder.h"
#include "testkit/FileBytes.h"
#include "testkit/ProgramRun.h"
#include "../common/StandardTools.h"
#include "../common/TestBytes.h"

#include <QTest>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>
#include <vector>

namespace {

std::string FileNamePart(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

bool Exists(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// The command with its words as bytes, as a shell passes them.
testkit::ProgramRun Cli(const std::vector<std::string>& words)
{
    std::vector<std::string> all{CARTWERK_CLI, "convert"};
    all.insert(all.end(), words.begin(), words.end());
    return testkit::RunProgram(all);
}

std::string Dir(const QTemporaryDir& dir) { return QFile::encodeName(dir.path()).toStdString(); }

// Byte i of every whole unit taken from i ^ mask; the bytes past the last
// whole unit stay as they are. Units of 2 with mask 1 swap pairs; units of 4
// with masks 1, 2 and 3 move the bytes of each word.
std::string Moved(const std::string& bytes, std::size_t unit, std::size_t mask)
{
    std::string moved = bytes;
    const std::size_t whole = bytes.size() - bytes.size() % unit;
    for (std::size_t i = 0; i < whole; ++i)
        moved[i] = bytes[i ^ mask];
    return moved;
}

// The big-endian image as each order stores it: .v64 the bytes of every
// pair exchanged (dd conv=swab), .n64 every whole word reversed and the
// bytes after the last as they are.
std::string StoredAs(const std::string& bigEndian, const std::string& order)
{
    return order == "v64" ? Moved(bigEndian, 2, 1) : order == "n64" ? Moved(bigEndian, 4, 3) : bigEndian;
}
const char* const Orders[] = {"z64", "v64", "n64"};

// A big-endian image of the given length: the boot word, then random bytes.
std::string BigEndianImage(std::size_t length, unsigned seed)
{
    std::string image = std::string("\x80\x37\x12\x40", 4) + testbytes::RandomBytes(length, seed);
    image.resize(length);
    return image;
}

const std::string UnknownOrder = ": The file's first word shows none of the three byte orders, so its order cannot be "
                                 "changed; only its pairs can be swapped.\n";

} // namespace

class ConvertCommandTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(uitest::StartProgramShown()); }
    void cleanupTestCase() { uitest::StopProgram(); }

    void everyOrderBecomesEveryOrder();
    void namesAndFilesOfNoKnownOrder();
    void failuresNameTheFileAndWriteNothing();
    void aFileInTheOrderAskedIsLeftAsItIs();
    void byteSwappedIsDdConvSwabAtEveryLength();
    void severalFilesOneFailingTheOthersAreWritten();
    void swapPairsIsTheWindowsConvert();
};

// Every stored order into every order and into the pair swap, with every
// tail past the last whole word, small and in many parts; into the image's
// directory under the default name, and into tmpfs, where the parts are
// read straight into the output's pages.
void ConvertCommandTest::everyOrderBecomesEveryOrder()
{
    QTemporaryDir dir;
    std::unique_ptr<QTemporaryDir> memory;
    struct statfs fs {};
    if (::statfs("/dev/shm", &fs) == 0 && fs.f_type == 0x01021994)
        memory = std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/cartwerk-cli-test-XXXXXX"));
    const std::string targets[] = {"z64", "v64", "n64", "swap-pairs"};
    for (const std::size_t whole : {std::size_t{64}, std::size_t{4 * 100'001}}) {
        for (std::size_t tail = 0; tail < 4; ++tail) {
            const std::string image = BigEndianImage(whole + tail, static_cast<unsigned>(whole + tail));
            for (const std::string from : Orders) {
                const std::string stem = Dir(dir) + "/" + from + "-" + std::to_string(whole + tail);
                const std::string input = stem + ".rom";
                const std::string stored = StoredAs(image, from);
                testkit::WriteFile(input, stored);
                for (const std::string& to : targets) {
                    const std::string what = from + " to " + to + ", " + std::to_string(whole + tail);
                    // An order of the same image (a plain copy for the same order), or the file's pairs swapped.
                    const bool pairs = to == "swap-pairs";
                    const std::string expected = pairs ? Moved(stored, 2, 1) : StoredAs(image, to);
                    const std::string output = stem + (pairs ? ".i64" : "." + to);
                    const testkit::ProgramRun run = Cli({"--to", to, input});
                    QVERIFY2(run.status == 0 && run.err.empty() && run.out.empty(), (what + ": " + run.err).c_str());
                    QVERIFY2(testkit::ReadFile(output) == expected, what.c_str());
                    if (memory && whole > 64) {
                        const std::string there =
                            QFile::encodeName(memory->path()).toStdString() + "/" + FileNamePart(output);
                        const testkit::ProgramRun into = Cli({"--to", to, "-o", there, input});
                        QVERIFY2(into.status == 0, (what + " into tmpfs: " + into.err).c_str());
                        QVERIFY2(testkit::ReadFile(there) == expected, (what + " into tmpfs").c_str());
                    }
                }
                QVERIFY(testkit::ReadFile(input) == stored);
            }
        }
    }
}

// The default output is the input's name with the order's extension in
// place of its own; a file whose first word shows no order (no image, or too
// short for a word) is only pair swapped, and the refusal says why.
void ConvertCommandTest::namesAndFilesOfNoKnownOrder()
{
    QTemporaryDir dir;
    const std::string d = Dir(dir);
    std::filesystem::create_directory(d + "/roms.old");
    const std::string big = BigEndianImage(1002, 4);
    const std::string image = StoredAs(big, "v64");
    const std::string noise = testbytes::RandomBytes(1001, 5);
    const struct {
        const char* name;
        std::string bytes;
        const char* to;
        const char* output; // "" when refused
        std::string expected;
    } cases[] = {
        {"GAME.V64", image, "z64", "GAME.z64", big},
        {"GAME.EU.v64", image, "n64", "GAME.EU.n64", StoredAs(big, "n64")},
        {"roms.old/GAME", image, "z64", "roms.old/GAME.z64", big},
        {"L\xE9gende \xE9t\xE9.v64", image, "z64", "L\xE9gende \xE9t\xE9.z64", big}, // Latin-1, no UTF-8
        {"noise.bin", noise, "z64", "", ""},
        {"noise.bin", noise, "swap-pairs", "noise.i64", testbytes::Swapped(noise)},
        {"empty.v64", "", "n64", "", ""},
        {"empty.v64", "", "swap-pairs", "empty.i64", ""},
        {"three.z64", "\x80\x37\x12", "v64", "", ""},
        {"three.z64", "\x80\x37\x12", "swap-pairs", "three.i64", "\x37\x80\x12"},
    };
    for (const auto& c : cases) {
        const std::string input = d + "/" + c.name;
        const std::string what = std::string(c.name) + " to " + c.to;
        testkit::WriteFile(input, c.bytes);
        ::chmod(input.c_str(), 0444); // only read, so read-only is no obstacle
        const std::set<std::string> before = [&] {
            std::set<std::string> names;
            for (const auto& entry : std::filesystem::recursive_directory_iterator(d))
                names.insert(entry.path().string());
            return names;
        }();
        const testkit::ProgramRun run = Cli({"--to", c.to, input});
        if (*c.output == '\0') {
            QCOMPARE(run.status, 2);
            QCOMPARE(run.err, "cartwerk-cli: " + input + UnknownOrder);
            std::set<std::string> after;
            for (const auto& entry : std::filesystem::recursive_directory_iterator(d))
                after.insert(entry.path().string());
            QVERIFY2(after == before, what.c_str());
            continue;
        }
        QVERIFY2(run.status == 0 && run.err.empty(), (what + ": " + run.err).c_str());
        const std::string output = d + "/" + c.output;
        QVERIFY2(Exists(output) && testkit::ReadFile(output) == c.expected, what.c_str());
        std::filesystem::remove(output);
    }
    std::filesystem::remove_all(d); // Qt cannot name what is no UTF-8
}

// Each refusal: the usage mistakes, the inputs that cannot be read, an
// existing output without --force, and every way of naming the input as
// the output. Status 2, the message exact, no byte of any file changed and
// no file added.
void ConvertCommandTest::failuresNameTheFileAndWriteNothing()
{
    QTemporaryDir dir;
    const std::string d = Dir(dir);
    const std::string game = d + "/GAME.z64";
    testkit::WriteFile(game, BigEndianImage(5000, 6));
    const std::string readOnly = d + "/RO.v64";
    testkit::WriteFile(readOnly, StoredAs(BigEndianImage(5000, 7), "v64"));
    ::chmod(readOnly.c_str(), 0444);
    const std::string earlier = d + "/GAME.n64";
    testkit::WriteFile(earlier, "an earlier conversion");
    const std::string held = d + "/HELD.v64";
    testkit::WriteFile(held, StoredAs(BigEndianImage(5000, 8), "v64"));
    std::filesystem::create_symlink(game, d + "/link.z64");
    std::filesystem::create_hard_link(game, d + "/hard.z64");
    const std::string bigNamedN64 = d + "/BIG.n64";
    testkit::WriteFile(bigNamedN64, BigEndianImage(5002, 9));
    const std::string copy = d + "/COPY.i64";
    testkit::WriteFile(copy, BigEndianImage(5003, 10));
    const testlocks::LockHolder other(held, testlocks::LockKind::Flock, true);
    QVERIFY(other.Held());

    const std::string sharing = ": Sharing violation: the file is in use by this or another program.\n";
    const std::string itself = ": The output is the image itself; choose another name.\n";
    const std::string itselfByDefault = ": The output is the image itself; choose another name (give -o).\n";
    const std::string usage = " (see cartwerk-cli convert --help)\n";
    const struct {
        std::vector<std::string> words;
        std::string error;
    } cases[] = {
        {{"--to", "n64", game},
         "cartwerk-cli: " + earlier + ": The file exists already; nothing was written (--force replaces it).\n"},
        // The default name is the input's own, in another order than asked.
        {{"--to", "n64", bigNamedN64}, "cartwerk-cli: " + bigNamedN64 + itselfByDefault},
        {{"--to", "n64", "--force", bigNamedN64}, "cartwerk-cli: " + bigNamedN64 + itselfByDefault},
        {{"--to", "swap-pairs", copy}, "cartwerk-cli: " + copy + itselfByDefault},
        {{"--to", "swap-pairs", "--force", "-o", game, game}, "cartwerk-cli: " + game + itself},
        {{"--to", "swap-pairs", "--force", "-o", d + "/link.z64", game}, "cartwerk-cli: " + d + "/link.z64" + itself},
        {{"--to", "swap-pairs", "--force", "-o", d + "/hard.z64", game}, "cartwerk-cli: " + d + "/hard.z64" + itself},
        {{"--to", "swap-pairs", "--force", "-o", readOnly, readOnly}, "cartwerk-cli: " + readOnly + itself},
        {{"--to", "v64", "-o", d + "/hard.z64", game}, "cartwerk-cli: " + d + "/hard.z64" + itself},
        {{"--to", "z64", d + "/GONE.v64"}, "cartwerk-cli: " + d + "/GONE.v64: File not found.\n"},
        {{"--to", "swap-pairs", d}, "cartwerk-cli: " + d + ": Is a directory.\n"},
        // A directory as the output, to be kept or replaced: it is no file either way.
        {{"--to", "v64", "-o", d, game}, "cartwerk-cli: " + d + ": Is a directory.\n"},
        {{"--to", "v64", "--force", "-o", d, game}, "cartwerk-cli: " + d + ": Is a directory.\n"},
        {{"--to", "v64", "-o", d + "/", game}, "cartwerk-cli: " + d + "/: Is a directory.\n"},
        {{"--to", "z64", held}, "cartwerk-cli: " + held + sharing},
        {{"--to", "z64", "-o", d + "/none/GAME.z64", readOnly},
         "cartwerk-cli: " + d + "/none/GAME.z64: Path not found.\n"},
        {{"--to", "v64", "-o", d + "/x.v64", game, readOnly},
         "cartwerk-cli: convert: -o names the output of one FILE only" + usage},
        {{game}, "cartwerk-cli: convert: --to z64, v64, n64 or swap-pairs is needed" + usage},
        {{"--to", "i64", game}, "cartwerk-cli: convert: 'i64' is no order; z64, v64, n64 or swap-pairs" + usage},
        {{"--to", "z64"}, "cartwerk-cli: convert: no FILE to convert" + usage},
    };
    std::map<std::string, std::string> before;
    for (const auto& entry : std::filesystem::directory_iterator(d))
        before[entry.path().string()] =
            entry.is_regular_file() ? testkit::ReadFile(entry.path().string()) : std::string();
    for (const auto& c : cases) {
        const testkit::ProgramRun run = Cli(c.words);
        QCOMPARE(run.err, c.error);
        QCOMPARE(run.out, std::string());
        QCOMPARE(run.status, 2);
        std::map<std::string, std::string> now;
        for (const auto& entry : std::filesystem::directory_iterator(d))
            now[entry.path().string()] =
                entry.is_regular_file() ? testkit::ReadFile(entry.path().string()) : std::string();
        QVERIFY2(now == before, c.error.c_str());
    }

    // --force replaces the earlier output, once the new one is whole.
    const testkit::ProgramRun forced = Cli({"--to", "n64", "--force", game});
    QCOMPARE(forced.status, 0);
    QVERIFY(testkit::ReadFile(earlier) == StoredAs(testkit::ReadFile(game), "n64"));
}

// What a file is as far as a conversion could change it: its bytes, its
// mode and its times.
struct FileState {
    std::string bytes;
    mode_t mode = 0;
    long long modified = 0, changed = 0; // nanoseconds
    bool operator==(const FileState&) const = default;
};

std::map<std::string, FileState> StatesIn(const std::string& directory)
{
    std::map<std::string, FileState> states;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        struct stat st {};
        ::lstat(entry.path().c_str(), &st);
        states[entry.path().string()] = {entry.is_regular_file() ? testkit::ReadFile(entry.path().string()) : "",
                                         st.st_mode, st.st_mtim.tv_sec * 1'000'000'000LL + st.st_mtim.tv_nsec,
                                         st.st_ctim.tv_sec * 1'000'000'000LL + st.st_ctim.tv_nsec};
    }
    return states;
}

// A file asked for the order it has already is its own output: the command
// says so on standard output, writes nothing, not even the file's times,
// and ends with status 0, for each order under its extension, a read-only
// file, --force, and -o naming the file itself by any name, also among
// other files that are converted. Where -o names another file, that file
// is written: the image, copied.
void ConvertCommandTest::aFileInTheOrderAskedIsLeftAsItIs()
{
    QTemporaryDir dir;
    const std::string d = Dir(dir);
    const std::string big = BigEndianImage(3'002, 12);
    for (const std::string order : Orders)
        testkit::WriteFile(d + "/GAME." + order, StoredAs(big, order));
    const std::string other = BigEndianImage(3'001, 13);
    testkit::WriteFile(d + "/OTHER.v64", StoredAs(other, "v64"));
    ::chmod((d + "/GAME.z64").c_str(), 0444);
    std::filesystem::create_symlink(d + "/GAME.v64", d + "/link.v64");
    const std::string z64 = d + "/GAME.z64", v64 = d + "/GAME.v64", n64 = d + "/GAME.n64";
    const std::string already = " already; nothing written.\n";
    const struct {
        std::vector<std::string> words;
        std::string out;
    } cases[] = {
        {{"--to", "z64", z64}, z64 + ": big-endian (.z64)" + already},
        {{"--to", "v64", v64}, v64 + ": byte-swapped (.v64)" + already},
        {{"--to", "n64", n64}, n64 + ": little-endian (.n64)" + already},
        {{"--to", "z64", "--force", z64}, z64 + ": big-endian (.z64)" + already},
        {{"--to", "z64", "-o", z64, z64}, z64 + ": big-endian (.z64)" + already},
        {{"--to", "v64", "--force", "-o", d + "/link.v64", v64}, v64 + ": byte-swapped (.v64)" + already},
        {{"--to", "v64", v64, d + "/link.v64"},
         v64 + ": byte-swapped (.v64)" + already + d + "/link.v64: byte-swapped (.v64)" + already},
    };
    const auto before = StatesIn(d);
    for (const auto& c : cases) {
        const testkit::ProgramRun run = Cli(c.words);
        QCOMPARE(run.err, std::string());
        QCOMPARE(run.out, c.out);
        QCOMPARE(run.status, 0);
        QVERIFY2(StatesIn(d) == before, c.out.c_str());
    }

    // Among files that are converted, the one in order is only told.
    const testkit::ProgramRun among = Cli({"--to", "z64", z64, d + "/OTHER.v64"});
    QCOMPARE(among.out, z64 + ": big-endian (.z64)" + already);
    QCOMPARE(among.status, 0);
    QVERIFY(testkit::ReadFile(d + "/OTHER.z64") == other);
    // Another name is another file: the image is copied there.
    const testkit::ProgramRun copied = Cli({"--to", "z64", "-o", d + "/copy.z64", z64});
    QCOMPARE(copied.status, 0);
    QCOMPARE(copied.out, std::string());
    QVERIFY(testkit::ReadFile(d + "/copy.z64") == big);
    QVERIFY(StatesIn(d).at(z64) == before.at(z64));
}

// The command's .v64 is what dd conv=swab writes, at every size from 0 to
// 64 bytes and at a real test program's 3,356,162 bytes: --to v64 of the
// big-endian file (swap-pairs for one too short for a first word) is dd's
// file, and --to z64 and --to n64 of dd's file are those of the big-endian
// one. No input changes.
void ConvertCommandTest::byteSwappedIsDdConvSwabAtEveryLength()
{
    QTemporaryDir dir;
    const std::string d = Dir(dir);
    std::vector<std::size_t> sizes;
    for (std::size_t size = 0; size <= 64; ++size)
        sizes.push_back(size);
    sizes.push_back(3'356'162);
    for (const std::size_t size : sizes) {
        const std::string what = std::to_string(size) + " bytes";
        const std::string n = d + "/" + std::to_string(size);
        const std::string big = BigEndianImage(size, static_cast<unsigned>(size) + 100);
        testkit::WriteFile(n + ".z64", big);
        QVERIFY(standardtools::DdConvSwab(n + ".z64", n + "-dd.v64"));
        const std::string swab = testkit::ReadFile(n + "-dd.v64");
        const testkit::ProgramRun run =
            Cli({"--to", size < 4 ? "swap-pairs" : "v64", "-o", n + "-ours.v64", n + ".z64"});
        QVERIFY2(run.status == 0 && run.err.empty(), (what + ": " + run.err).c_str());
        QVERIFY2(testkit::ReadFile(n + "-ours.v64") == swab, what.c_str());
        if (size >= 4) {
            QCOMPARE(Cli({"--to", "z64", "-o", n + "-back.z64", n + "-dd.v64"}).status, 0);
            QVERIFY2(testkit::ReadFile(n + "-back.z64") == big, what.c_str());
            QCOMPARE(Cli({"--to", "n64", "-o", n + "-dd.n64", n + "-dd.v64"}).status, 0);
            QCOMPARE(Cli({"--to", "n64", n + ".z64"}).status, 0);
            QVERIFY2(testkit::ReadFile(n + "-dd.n64") == testkit::ReadFile(n + ".n64"), what.c_str());
        }
        QVERIFY(testkit::ReadFile(n + ".z64") == big && testkit::ReadFile(n + "-dd.v64") == swab);
    }
}

// Every file is tried: the others are written, each failure is told in the
// order of the files, and the status is 2. With --force, a later file never
// replaces what an earlier one of the same command wrote.
void ConvertCommandTest::severalFilesOneFailingTheOthersAreWritten()
{
    QTemporaryDir dir;
    const std::string d = Dir(dir);
    const std::string image = BigEndianImage(3001, 9);
    testkit::WriteFile(d + "/a.v64", StoredAs(image, "v64"));
    testkit::WriteFile(d + "/b.n64", StoredAs(image, "n64"));
    testkit::WriteFile(d + "/noise.bin", testbytes::RandomBytes(3000, 10));
    const testkit::ProgramRun run = Cli({"--to", "z64", d + "/a.v64", d + "/gone.v64", d + "/noise.bin", d + "/b.n64"});
    QCOMPARE(run.status, 2);
    QCOMPARE(run.err,
             "cartwerk-cli: " + d + "/gone.v64: File not found.\ncartwerk-cli: " + d + "/noise.bin" + UnknownOrder);
    QVERIFY(testkit::ReadFile(d + "/a.z64") == image);
    QVERIFY(testkit::ReadFile(d + "/b.z64") == image);
    QVERIFY(!Exists(d + "/noise.z64"));

    testkit::WriteFile(d + "/x.v64", StoredAs(image, "v64"));
    testkit::WriteFile(d + "/x.n64", StoredAs(BigEndianImage(3001, 11), "n64"));
    testkit::WriteFile(d + "/x.z64", "before the command");
    const testkit::ProgramRun twice = Cli({"--to", "z64", "--force", d + "/x.v64", d + "/x.n64"});
    QCOMPARE(twice.status, 2);
    // The file skipped is named, and the output that an earlier one wrote.
    QCOMPARE(twice.err, "cartwerk-cli: " + d + "/x.n64: An earlier FILE of this command was written to " + d
                            + "/x.z64; nothing was written.\n");
    QVERIFY(testkit::ReadFile(d + "/x.z64") == image); // x.v64's, which replaced what was there before
}

// The command's pair swap is the window's Convert, byte for byte, odd
// length and all.
void ConvertCommandTest::swapPairsIsTheWindowsConvert()
{
    QTemporaryDir dir;
    testkit::WriteFile(dir, QStringLiteral("ODD.BIN"), testbytes::RandomBytes(200'001, 12));
    uitest::SelectWithMouse(dir.path(), QStringLiteral("ODD.BIN"));
    mainwindow::outputPathEdit()->setText(dir.filePath(QStringLiteral("window.i64")));
    ModalCatcher boxes;
    QTest::mouseClick(mainwindow::convertButton(), Qt::LeftButton);
    QCOMPARE(boxes.Count(), 0);
    const testkit::ProgramRun run = Cli({"--to", "swap-pairs", Dir(dir) + "/ODD.BIN"});
    QCOMPARE(run.status, 0);
    QVERIFY(testkit::ReadFile(Dir(dir) + "/ODD.i64") == testkit::ReadFile(Dir(dir) + "/window.i64"));
}

QTEST_MAIN(ConvertCommandTest)
#include "convert_test.moc"
