// Every input on which the fuzzers of fuzz/ (scripts/fuzz) ever stopped, and a few hostile
// ones made by hand, given to the configuration reader and to the settings tool's description
// parser: each must end in a clean message or error, with the properties the fuzzers check.
#include "fuzz/ConfigProperties.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <map>

using namespace lesson;

namespace {

QString fixtureDirectory() { return QStringLiteral(LESSON_SOURCE_DIR "/tests/fixtures/fuzz"); }

// What the hand-made fixtures must give; a fuzzer's finding only has to pass the checks.
struct Expected {
    int readerMessage;       // 0: the file is applied
    bool descriptionAccepted;
};
const std::map<QString, Expected> kHandMade = {
    {"lcf-599-bytes.LCF", {kUnusableConfigurationMessage, false}},
    {"lcf-601-bytes.LCF", {kUnusableConfigurationMessage, false}},
    {"lcf-text-length-255.LCF", {kUnusableConfigurationMessage, false}},
    {"lcf-offered-int32-max.LCF", {kUnusableConfigurationMessage, false}},
    {"lcf-counts-int32-min.LCF", {0, false}},
    {"conf-identifier-line-100000-chars.conf", {kUnusableConfigurationMessage, false}},
    {"conf-comment-line-100000-chars.conf", {kUnusableConfigurationMessage, true}},
    {"conf-invalid-utf8.conf", {kUnusableConfigurationMessage, true}}, // read as Windows-1251
    {"conf-nul-bytes.conf", {kUnusableConfigurationMessage, false}},
    {"conf-nul-identifier.conf", {kUnusableConfigurationMessage, true}},
    {"conf-byte-order-marks.conf", {kUnusableConfigurationMessage, true}},
};

} // namespace

class FuzzFindingsTest : public QObject {
    Q_OBJECT

private slots:
    void handMadeFixturesArePresent()
    {
        for (const auto& [name, expected] : kHandMade)
            QVERIFY2(QFile::exists(fixtureDirectory() + u'/' + name), qPrintable(name));
    }

    void everyFixture_data()
    {
        QTest::addColumn<QString>("path");
        const QFileInfoList files = QDir(fixtureDirectory()).entryInfoList(QDir::Files, QDir::Name);
        for (const QFileInfo& file : files)
            QTest::newRow(qPrintable(file.fileName())) << file.filePath();
    }

    void everyFixture()
    {
        QFETCH(QString, path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();

        QList<int> messages;
        const QString reader = fuzzing::checkConfigurationFile(bytes, LessonData(), &messages);
        QVERIFY2(reader.isEmpty(), qPrintable(reader));
        const QString parser = fuzzing::checkDescription(bytes);
        QVERIFY2(parser.isEmpty(), qPrintable(parser));

        const auto expected = kHandMade.find(QFileInfo(path).fileName());
        if (expected == kHandMade.end())
            return;
        QCOMPARE(messages, expected->second.readerMessage ? QList<int>{expected->second.readerMessage} : QList<int>{});
        ConfigDescription description;
        QList<DescriptionError> errors;
        QCOMPARE(parseConfigDescription(bytes, &description, &errors), expected->second.descriptionAccepted);
    }
};

QTEST_GUILESS_MAIN(FuzzFindingsTest)
#include "test_fuzz_findings.moc"
