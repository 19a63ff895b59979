// cartwerk-cli patch and make-patch, run as a user runs them: xdelta3's own
// patches (LZMA, none, its default; one window and many) on every byte order
// of the source, make-patch's patches applied back, patches in a row, and
// every refusal with its sentence, its exit status and nothing written.

#include "testkit/FileBytes.h"
#include "testkit/ProgramRun.h"
#include "../common/TestBytes.h"
#include "testkit/CartridgeBytes.h"

#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Runs the built command as a child process and compares the files it leaves and the text it
// prints with bytes computed here. Source and Target give the same pair of images at each call, so
// a test can write them to disk and rebuild them later as the expected result, which Stored puts
// into the byte order under test. Each test works in a temporary folder of its own. Inside a test
// the order counts, since files and patches made first feed the later runs.
testkit::ProgramRun Cli(const std::vector<std::string>& words)
{
    std::vector<std::string> all{CARTWERK_CLI};
    all.insert(all.end(), words.begin(), words.end());
    return testkit::RunProgram(all);
}

bool Exists(const std::string& path) { return std::filesystem::exists(path); }

// Byte i of every whole word taken from i ^ mask: how an order stores the
// big-endian bytes.
std::string Stored(const std::string& bigEndian, std::size_t mask)
{
    std::string stored = bigEndian;
    // Clearing the low two bits rounds down to whole words, so i ^ 3 cannot reach past the end:
    // 4098 gives 4096, and the two bytes after that stay as copied.
    const std::size_t whole = bigEndian.size() & ~std::size_t{3};
    // XOR with 1 swaps neighbours, with 3 it reverses a word: 80 37 12 40 becomes 37 80 40 12 or
    // 40 12 37 80.
    for (std::size_t i = 0; i < whole; ++i)
        stored[i] = bigEndian[i ^ mask];
    return stored;
}

// The name serves both as the word after --to and as the file's ending; the mask is what Stored
// needs to produce that order.
struct Order {
    const char* name;
    std::size_t mask;
};
const Order Orders[] = {{"z64", 0}, {"v64", 1}, {"n64", 3}};

// An image of 2 MiB: the boot word, then random bytes; and its hack: runs of
// 16 to 64 new bytes all over, and a block of 128 KiB moved.
std::string Source()
{
    // The four bytes of the boot word are taken off the random part, so the size is exactly
    // 2,097,152, a whole number of words.
    std::string image = std::string("\x80\x37\x12\x40", 4) + testbytes::RandomBytes((2 << 20) - 4, 11);
    return image;
}

std::string Target()
{
    std::string image = Source();
    const std::string noise = testbytes::RandomBytes(400 * 64, 12);
    // Run k takes its bytes from its own 64-byte slice of the noise and replaces as many as it
    // brings, so the size holds. The first run starts at 0x1000, clear of the boot word; the last,
    // k = 399, covers 23 bytes from 1,999,096 and ends inside the image.
    for (std::size_t k = 0; k < 400; ++k)
        image.replace(0x1000 + k * 5000, 16 + k % 49, noise, k * 64, 16 + k % 49);
    const std::string block = image.substr(0x40000, 0x20000);
    image.erase(0x40000, 0x20000);
    // This offset counts in the image already shortened by the erase. What lay from 0x60000 up to
    // 0x170000 has slid down by 0x20000; the insert fills the gap and puts the rest back where it
    // was.
    image.insert(0x150000, block);
    return image;
}

std::string In(const QTemporaryDir& dir, const std::string& name)
{
    return QFile::encodeName(dir.filePath(QString::fromStdString(name))).toStdString();
}

} // namespace

// A failing QVERIFY or QCOMPARE returns from its slot at once, so later steps may rely on the
// earlier checks having passed.
class PatchCommandTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void xdelta3sPatchesApplyToEveryOrder();
    void madePatchesApplyBackThroughTheCommand();
    void patchesInARowAndTheCheckCode();
    void refusalsSayWhyAndWriteNothing();
};

// xdelta3 sees only the big-endian pair. The command then applies each patch to images stored in
// three orders and writes three orders: nine pairings for each of the four ways.
void PatchCommandTest::xdelta3sPatchesApplyToEveryOrder()
{
    QTemporaryDir dir;
    const std::string source = In(dir, "source.z64");
    const std::string target = In(dir, "target.z64");
    testkit::WriteFile(source, Source());
    testkit::WriteFile(target, Target());
    // Its default (LZMA where it has it), the two asked for, and LZMA over
    // many windows: one stream that runs on from window to window.
    const std::vector<std::vector<std::string>> ways = {
        {}, {"-S", "lzma"}, {"-S", "none"}, {"-S", "lzma", "-W", "16384"}};
    for (const auto& way : ways) {
        // -f lets xdelta3 overwrite hack.xdelta, whose name comes back on each pass.
        std::vector<std::string> words{"xdelta3", "-e", "-f"};
        words.insert(words.end(), way.begin(), way.end());
        const std::string patch = In(dir, "hack.xdelta");
        words.insert(words.end(), {"-s", source, target, patch});
        const testkit::ProgramRun made = testkit::RunProgram(words);
        QVERIFY2(made.status == 0, ("xdelta3 (scripts/install-deps.sh installs it): " + made.err).c_str());
        // What xdelta3 itself makes of its patch is the big-endian target.
        const testkit::ProgramRun decoded =
            testkit::RunProgram({"xdelta3", "-d", "-f", "-s", source, patch, In(dir, "decoded.z64")});
        QVERIFY(decoded.status == 0);
        const std::string expected = testkit::ReadFile(In(dir, "decoded.z64"));
        // Checks xdelta3's own round trip first, so that a mismatch further down points at the
        // command and not at the patch.
        QCOMPARE(expected, Target());
        for (const Order& from : Orders) {
            const std::string image = In(dir, std::string("copy.") + from.name);
            testkit::WriteFile(image, Stored(Source(), from.mask));
            for (const Order& to : Orders) {
                const std::string what =
                    "xdelta3 " + std::to_string(way.size()) + " words, " + from.name + " to " + to.name;
                const std::string output = In(dir, std::string("out.") + to.name);
                // --force is needed because the same output names come round again for the next
                // image and the next way.
                const testkit::ProgramRun run = Cli({"patch", "--to", to.name, "-o", output, "--force", image, patch});
                QVERIFY2(run.status == 0, (what + ": " + run.err).c_str());
                QVERIFY2(run.out.find("xdelta, applied to the big-endian form; every window's checksum matched.")
                             != std::string::npos,
                         run.out.c_str());
                QVERIFY2(testkit::ReadFile(output) == Stored(expected, to.mask), what.c_str());
            }
            // By default in the image's own order, beside it, under the patch's name.
            std::filesystem::remove(In(dir, std::string("hack.") + from.name));
            // Without -o, copy.v64 and hack.xdelta give hack.v64. The file of an earlier pass has
            // to be removed first, since without --force the command refuses an output that
            // exists.
            QCOMPARE(Cli({"patch", image, patch}).status, 0);
            QVERIFY(testkit::ReadFile(In(dir, std::string("hack.") + from.name)) == Stored(expected, from.mask));
        }
    }
}

// The inputs are stored in two different orders and the result is asked for in a third, so it
// equals Target() only if the orders are sorted out on the way.
void PatchCommandTest::madePatchesApplyBackThroughTheCommand()
{
    QTemporaryDir dir;
    const std::string original = In(dir, "original.v64");
    const std::string modified = In(dir, "modified.n64");
    testkit::WriteFile(original, Stored(Source(), 1));
    testkit::WriteFile(modified, Stored(Target(), 3));
    for (const char* format : {"bps", "ups", "ips"}) {
        const std::string patch = In(dir, std::string("made.") + format);
        const testkit::ProgramRun made = Cli({"make-patch", "--format", format, "-o", patch, original, modified});
        QVERIFY2(made.status == 0, made.err.c_str());
        // rfind from position 0 can match only at the start, so the output has to begin with these
        // words.
        QVERIFY2(made.out.rfind("Wrote " + patch + ": ", 0) == 0, made.out.c_str());
        const std::string output = In(dir, "applied.z64");
        const testkit::ProgramRun run = Cli({"patch", "--to", "z64", "-o", output, "--force", original, patch});
        QVERIFY2(run.status == 0, run.err.c_str());
        QVERIFY2(testkit::ReadFile(output) == Target(), format);
    }
    // A BPS patch of the moved block and the scattered changes is about as
    // small as xdelta3's own of the same pair, with LZMA.
    testkit::WriteFile(In(dir, "source.z64"), Source());
    testkit::WriteFile(In(dir, "target.z64"), Target());
    QCOMPARE(testkit::RunProgram(
                 {"xdelta3", "-e", "-f", "-s", In(dir, "source.z64"), In(dir, "target.z64"), In(dir, "x.xdelta")})
                 .status,
             0);
    // With neither --format nor -o, the patch is a BPS one named after the modified image:
    // target.bps, whose size is read next.
    QCOMPARE(Cli({"make-patch", In(dir, "source.z64"), In(dir, "target.z64")}).status, 0);
    const auto bps = std::filesystem::file_size(In(dir, "target.bps"));
    const auto xdeltaSize = std::filesystem::file_size(In(dir, "x.xdelta"));
    // Allows a tenth over xdelta3's size. Multiplying before dividing keeps the whole-number
    // arithmetic from losing that tenth: 30,000 bytes allow 33,000, while 11 / 10 by itself would
    // be 1.
    QVERIFY2(bps <= xdeltaSize * 11 / 10, (std::to_string(bps) + " against " + std::to_string(xdeltaSize)).c_str());
}

// The images form a chain: base.bps leads from a to b, more.ips from b to c. Both patches are made
// from big-endian files, but the runs start from game.v64, which is a with its pairs swapped.
void PatchCommandTest::patchesInARowAndTheCheckCode()
{
    QTemporaryDir dir;
    // A 6102 image with a wrong check code, patched by a BPS patch that makes
    // another with a wrong one: the command sets it, and says so.
    testbytes::Bytes image = testbytes::Bootable6102Image("ROW", "NROE");
    testbytes::Bytes hacked = image;
    hacked[0x3000] ^= 0x77;
    const std::string original = In(dir, "game.v64");
    // What InOrder returns is a temporary that lives to the end of the statement, so its data()
    // stays valid while the string copies from it.
    testkit::WriteFile(original, std::string(reinterpret_cast<const char*>(
                                                 testbytes::InOrder(image, core::ByteOrder::ByteSwapped).data()),
                                             image.size()));
    testkit::WriteFile(In(dir, "a.z64"), std::string(image.begin(), image.end()));
    testkit::WriteFile(In(dir, "b.z64"), std::string(hacked.begin(), hacked.end()));
    // Built on hacked, not on image: more.ips then carries only the change at 0x4000, and the row
    // of patches can end at these bytes only if base.bps was applied as well.
    testbytes::Bytes twice = hacked;
    twice[0x4000] ^= 0x11;
    testkit::WriteFile(In(dir, "c.z64"), std::string(twice.begin(), twice.end()));
    QCOMPARE(Cli({"make-patch", "-o", In(dir, "base.bps"), In(dir, "a.z64"), In(dir, "b.z64")}).status, 0);
    QCOMPARE(
        Cli({"make-patch", "--format", "ips", "-o", In(dir, "more.ips"), In(dir, "b.z64"), In(dir, "c.z64")}).status,
        0);

    // No -o here: the result lands in base.v64, and the verify below opens it under that name.
    const testkit::ProgramRun one = Cli({"patch", original, In(dir, "base.bps")});
    QVERIFY2(one.status == 0, one.err.c_str());
    QVERIFY2(one.out.find("The check code was set; the patch left it wrong.") != std::string::npos, one.out.c_str());
    const testkit::ProgramRun verify = Cli({"verify", In(dir, "base.v64")});
    QVERIFY2(verify.status == 0, verify.out.c_str());

    // In a row, the IPS last: nothing checks its result, so the code is left.
    const testkit::ProgramRun row =
        Cli({"patch", "--to", "z64", "-o", In(dir, "row.z64"), original, In(dir, "base.bps"), In(dir, "more.ips")});
    QVERIFY2(row.status == 0, row.err.c_str());
    QCOMPARE(QString::fromStdString(row.out).count(QLatin1Char('\n')), 4);
    QVERIFY2(row.out.find("The check code is wrong; the patch checks nothing of what it made") != std::string::npos,
             row.out.c_str());
    // Equality to the last byte also shows that the wrong check code was left alone, since setting
    // it would have changed the header.
    QVERIFY(testkit::ReadFile(In(dir, "row.z64")) == std::string(twice.begin(), twice.end()));

    // The same image and patch as in the first run, where the code was set; here --no-fix has to
    // prevent that.
    const testkit::ProgramRun asked =
        Cli({"patch", "--no-fix", "--to", "z64", "-o", In(dir, "left.z64"), original, In(dir, "base.bps")});
    QVERIFY(asked.out.find("The check code is wrong; it was left as asked.") != std::string::npos);
    QVERIFY(testkit::ReadFile(In(dir, "left.z64")) == std::string(hacked.begin(), hacked.end()));
}

void PatchCommandTest::refusalsSayWhyAndWriteNothing()
{
    QTemporaryDir dir;
    const std::string image = In(dir, "game.z64");
    testkit::WriteFile(image, Source());
    testkit::WriteFile(In(dir, "target.z64"), Target());
    QCOMPARE(Cli({"make-patch", image, In(dir, "target.z64")}).status, 0);
    const std::string patch = In(dir, "target.bps");
    // Kept for the end, to show that the patch survived a run which named it as its own output.
    const std::string patchBytes = testkit::ReadFile(patch);
    const std::string other = In(dir, "other.z64");
    testkit::WriteFile(other, Target());
    std::string damaged = testkit::ReadFile(patch);
    // Flips one bit halfway in, clear of the checksums at the patch's end. A CRC-32 catches any
    // single changed bit.
    damaged[damaged.size() / 2] ^= 1;
    testkit::WriteFile(In(dir, "damaged.bps"), damaged);
    testkit::WriteFile(In(dir, "existing.z64"), "earlier");
    const std::string big(std::size_t{16} << 20, '\0');
    // One byte past 16 MiB: it lies at offset 0x1000000, while the 24-bit offsets of IPS end at
    // 0xFFFFFF.
    testkit::WriteFile(In(dir, "big.z64"), big + "x");

    // The sentence is sought anywhere in the error text, so it may stop before a part that varies.
    // The last field names a file that must not exist after the run; it is empty where the named
    // output exists beforehand or none is named.
    struct Case {
        const char* what;
        std::vector<std::string> words;
        int status;
        std::string sentence;
        std::string unwritten;
    };
    const std::string crc = [&] {
        const testkit::ProgramRun info = Cli({"info", "--json", other});
        // The text sought is 10 characters long, so the eight hex digits start at at + 10. They
        // are put in upper case because the message prints them so.
        const auto at = info.out.find("\"crc32\": \"");
        return QString::fromStdString(info.out.substr(at + 10, 8)).toUpper().toStdString();
    }();
    // Status 1 is for a sound patch that does not fit the image; the other rows expect 2. The
    // first three rows can share out.z64 because none of them may create it.
    const Case cases[] = {
        {"another image",
         {"patch", "-o", In(dir, "out.z64"), other, patch},
         1,
         patch + ": This patch is for an image with CRC-32 ",
         In(dir, "out.z64")},
        {"a damaged patch",
         {"patch", "-o", In(dir, "out.z64"), image, In(dir, "damaged.bps")},
         2,
         In(dir, "damaged.bps")
             + ": The patch is damaged: its own CRC-32 does not match its bytes. Nothing was written.",
         In(dir, "out.z64")},
        {"no patch",
         {"patch", "-o", In(dir, "out.z64"), image, image},
         2,
         image + ": This file is no patch",
         In(dir, "out.z64")},
        {"an existing output",
         {"patch", "-o", In(dir, "existing.z64"), image, patch},
         2,
         In(dir, "existing.z64") + ": The file exists already; nothing was written (--force replaces it).",
         {}},
        {"the image itself",
         {"patch", "--force", "-o", image, image, patch},
         2,
         image + ": The output is the image itself; choose another name.",
         {}},
        {"a patch itself", {"patch", "--force", "-o", patch, image, patch}, 2, patch + ": Sharing violation", {}},
        {"an order for no order", {"patch", "--to", "x64", image, patch}, 2, "'x64' is no order", {}},
        {"IPS past 16 MiB",
         {"make-patch", "--format", "ips", "-o", In(dir, "big.ips"), image, In(dir, "big.z64")},
         2,
         "IPS reaches only the first 16 MiB, and this image is larger; make a BPS or UPS patch instead.",
         In(dir, "big.ips")},
        {"make-patch onto an image",
         {"make-patch", "--force", "-o", image, other, image},
         2,
         "The output is the image itself; choose another name.",
         {}},
    };
    for (const Case& c : cases) {
        const testkit::ProgramRun run = Cli(c.words);
        QVERIFY2(run.status == c.status,
                 (std::string(c.what) + ": " + std::to_string(run.status) + " " + run.err).c_str());
        QVERIFY2(run.err.find(c.sentence) != std::string::npos, (std::string(c.what) + ": " + run.err).c_str());
        if (!c.unwritten.empty())
            QVERIFY2(!Exists(c.unwritten), c.what);
    }
    QCOMPARE(testkit::ReadFile(In(dir, "existing.z64")), std::string("earlier"));
    // Two of the cases named this image as their output with --force, which must not override the
    // rule that an input is never written over.
    QVERIFY(testkit::ReadFile(image) == Source());
    QVERIFY(testkit::ReadFile(patch) == patchBytes);
    // The mismatch names what the image is, in its big-endian form.
    const testkit::ProgramRun misfit = Cli({"patch", "-o", In(dir, "out.z64"), other, patch});
    QVERIFY2(misfit.err.find("has CRC-32 " + crc + ". It matches in no byte order; nothing was written.")
                 != std::string::npos,
             misfit.err.c_str());
}

QTEST_GUILESS_MAIN(PatchCommandTest)
#include "patch_test.moc"
