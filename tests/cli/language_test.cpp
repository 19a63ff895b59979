// The command line in the user's language: German where the desktop asks
// for it (LANGUAGE first, then LC_ALL, LC_MESSAGES, LANG), and otherwise the
// program's own English, byte for byte as it is without any translation.

#include "CliRun.h"

#include <QTest>

using clitest::Run;
using clitest::RunCli;

namespace {

// Every locale variable taken away, then the case's own set.
testkit::RunOptions Locale(const std::vector<std::string>& set)
{
    testkit::RunOptions options;
    options.environment = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    options.environment.insert(options.environment.end(), set.begin(), set.end());
    return options;
}

// What the three runs say: the overview, a subcommand's help (with Qt's own
// words in it) and a failure.
struct Said {
    Run overview;
    Run help;
    Run failure;
};

Said RunsUnder(const std::vector<std::string>& set)
{
    return {RunCli({QStringLiteral("--help")}, Locale(set)),
            RunCli({QStringLiteral("convert"), QStringLiteral("--help")}, Locale(set)),
            RunCli({QStringLiteral("info"), QStringLiteral("/no/such/image.z64")}, Locale(set))};
}

} // namespace

class LanguageTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void speaksTheLanguageAsked_data();
    void speaksTheLanguageAsked();

private:
    Said english_; // with no locale at all
};

void LanguageTest::initTestCase()
{
    english_ = RunsUnder({});
    QVERIFY(english_.overview.out.startsWith("Usage: cartwerk-cli COMMAND [options] FILE...\n"));
    QVERIFY(english_.help.out.startsWith("Usage: cartwerk-cli convert [options] FILE...\n"));
    QCOMPARE(english_.failure.err, QByteArray("cartwerk-cli: /no/such/image.z64: Path not found.\n"));
}

void LanguageTest::speaksTheLanguageAsked_data()
{
    QTest::addColumn<QStringList>("set");
    QTest::addColumn<bool>("german");
    const auto row = [](const char* name, QStringList set, bool german) { QTest::newRow(name) << set << german; };
    row("LANGUAGE=de", {QStringLiteral("LANGUAGE=de")}, true);
    row("LANGUAGE=de_AT falls back to de", {QStringLiteral("LANGUAGE=de_AT.UTF-8")}, true);
    row("LANGUAGE's first translated entry", {QStringLiteral("LANGUAGE=xx:de:fr")}, true);
    row("LANGUAGE before LANG", {QStringLiteral("LANGUAGE=de"), QStringLiteral("LANG=en_GB.UTF-8")}, true);
    row("LANG without LANGUAGE", {QStringLiteral("LANG=de_DE.UTF-8")}, true);
    row("LC_MESSAGES before LANG", {QStringLiteral("LC_MESSAGES=de_DE.UTF-8"), QStringLiteral("LANG=C.UTF-8")}, true);
    row("LANGUAGE=en", {QStringLiteral("LANGUAGE=en")}, false);
    row("LANGUAGE=C", {QStringLiteral("LANGUAGE=C"), QStringLiteral("LANG=de_DE.UTF-8")}, false);
    row("English first in LANGUAGE", {QStringLiteral("LANGUAGE=en_US:de")}, false);
    row("an unknown language", {QStringLiteral("LANGUAGE=xx")}, false);
    row("LC_ALL before LC_MESSAGES", {QStringLiteral("LC_ALL=C"), QStringLiteral("LC_MESSAGES=de_DE.UTF-8")}, false);
    row("LANG=C.UTF-8", {QStringLiteral("LANG=C.UTF-8")}, false);
}

void LanguageTest::speaksTheLanguageAsked()
{
    QFETCH(QStringList, set);
    QFETCH(bool, german);
    std::vector<std::string> variables;
    for (const QString& variable : set)
        variables.push_back(variable.toStdString());
    const Said said = RunsUnder(variables);
    QCOMPARE(said.overview.status, 0);
    QCOMPARE(said.failure.status, english_.failure.status);
    if (!german) {
        QCOMPARE(said.overview.out, english_.overview.out);
        QCOMPARE(said.help.out, english_.help.out);
        QCOMPARE(said.failure.err, english_.failure.err);
        return;
    }
    QVERIFY2(said.overview.out.startsWith("Aufruf: cartwerk-cli BEFEHL [Optionen] FILE...\n"),
             said.overview.out.constData());
    QVERIFY(said.overview.out.contains("  convert     Images in anderer Byte-Reihenfolge"));
    // Qt's own words come from Qt's translation, and the subcommand's
    // usage line is still put in place under them.
    QVERIFY2(said.help.out.startsWith("Aufruf: cartwerk-cli convert [Optionen] FILE...\n"), said.help.out.constData());
    QVERIFY(said.help.out.contains("\nOptionen:\n"));
    QVERIFY(said.help.out.contains("Eine vorhandene Ausgabe ersetzen."));
    QCOMPARE(said.failure.err, QByteArray("cartwerk-cli: /no/such/image.z64: Pfad nicht gefunden.\n"));
}

QTEST_GUILESS_MAIN(LanguageTest)
#include "language_test.moc"
