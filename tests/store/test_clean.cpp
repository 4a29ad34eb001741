/*
 * Checks the store's Clean on a table of inputs, comparing both the text it returns and what the
 * caller's own variable holds after the call. Clean doubles every single quote and drops NUL
 * characters in the variable itself, so those edits reach the caller. It strips outer spaces only
 * from the returned copy. One fixture store serves every row.
 */
#include <QtTest>

#include "tests/support/StoreFixture.h"

class TestClean : public QObject {
    Q_OBJECT

  private slots:
    // A QVERIFY failing in initTestCase skips every test function, so no row runs against a folder
    // that wasn't set up.
    void initTestCase() { QVERIFY(m_fixture.folder.isValid()); }

    // Three columns: the text handed in, the text Clean returns, and the caller's variable
    // afterwards, which differs from the result only where trimming applies.
    void clean_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("callerAfter");

        const QString nul(QChar(u'\0'));
        QTest::newRow("no quote") << "Wheat"
                                  << "Wheat"
                                  << "Wheat";
        QTest::newRow("apostrophe inside") << "O'Brien"
                                           << "O''Brien"
                                           << "O''Brien";
        QTest::newRow("two quotes in a row") << "a''b"
                                             << "a''''b"
                                             << "a''''b";
        QTest::newRow("only three quotes") << "'''"
                                           << "''''''"
                                           << "''''''";
        QTest::newRow("quote at the end") << "farmers'"
                                          << "farmers''"
                                          << "farmers''";
        QTest::newRow("quote at the start") << "'Tis"
                                            << "''Tis"
                                            << "''Tis";
        // Trimming reaches only the returned text: the caller keeps "  Lee''s Farm  " with its
        // spaces while the result is "Lee''s Farm".
        QTest::newRow("outer blanks and a quote") << "  Lee's Farm  "
                                                  << "Lee''s Farm"
                                                  << "  Lee''s Farm  ";
        QTest::newRow("NULs between letters") << "C" + nul + "o" + nul + "rn"
                                              << "Corn"
                                              << "Corn";
        // The NULs go from the caller's variable as well, leaving three spaces there, and trimming
        // those gives an empty result.
        QTest::newRow("only NULs and blanks") << " " + nul + nul + "  "
                                              << ""
                                              << "   ";
        QTest::newRow("empty") << ""
                               << ""
                               << "";
        // Only spaces are trimmed: a leading tab and a trailing CR LF stay in both the result and
        // the variable.
        QTest::newRow("tabs and line breaks stay") << "\tnote\r\n"
                                                   << "\tnote\r\n"
                                                   << "\tnote\r\n";
        QTest::newRow("injection text") << "x'); DROP TABLE tblSeed;--"
                                        << "x''); DROP TABLE tblSeed;--"
                                        << "x''); DROP TABLE tblSeed;--";
        // No length cap applies: 40,000 quotes double to 80,000 in both the result and the
        // variable.
        QTest::newRow("longer than 32,767 characters")
            << QString(40000, QLatin1Char('\'')) << QString(80000, QLatin1Char('\''))
            << QString(80000, QLatin1Char('\''));
    }

    void clean() {
        QFETCH(QString, input);
        QFETCH(QString, result);
        QFETCH(QString, callerAfter);
        // A separate copy is passed because Clean writes into its argument, which is compared with
        // callerAfter next.
        QString argument = input;
        QCOMPARE(m_fixture.store->Clean(argument), result);
        QCOMPARE(argument, callerAfter);
    }

  private:
    // Built once for the whole class, so every data row calls Clean on the same store.
    testsupport::StoreFixture m_fixture;
};

QTEST_GUILESS_MAIN(TestClean)
#include "test_clean.moc"
