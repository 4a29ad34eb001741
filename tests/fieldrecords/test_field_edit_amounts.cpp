// The edit form of seeding, chemical and fertilizer records: the amounts and figures the
// user did not change go back as they were stored, in the user's format or not.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTextEdit>
#include <QtTest>
#include <tuple>

#include "shell/frmMain.h"
#include "store/Amounts.h"
#include "store/RecordLayouts.h"
#include "tests/fieldrecords/EditFormSteps.h"
#include "tests/support/FormDriver.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/StoreFixture.h"
#include "tests/support/StoredValues.h"
#include "windowkit/DatePicker.h"
#include "windowkit/Dates.h"
#include "windowkit/TextLimit.h"
#include "windowkit/modGlobal.h"

using namespace fieldtests;
using testsupport::ScriptedMessages;

// Each private slot is a test function that QtTest runs in the order declared; a function with a
// _data twin runs once for every row the twin adds, with the row's values read back through
// QFETCH.
class EditFormAmountsTest : public QObject {
    Q_OBJECT
  private slots:
    // Runs once, before the first test function, so every test sees the same application name.
    void initTestCase() { QCoreApplication::setApplicationName(QStringLiteral("Furrowmark")); }
    // Runs before every test function and every data row, so a row that switches to a German,
    // Arabic or Persian locale does not carry that locale into the next row.
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // The largest amount the store keeps, either way, is one the form takes back: an
    // unchanged update saves the cost and the rate as they were.
    void amountsAtTheLimitSaveBack_data() {
        // The kind column is the only one, so the three rows run the same body against the
        // seeding, chemical and fertilizer records in turn.
        QTest::addColumn<Kind>("kind");
        QTest::newRow("seeding") << Kind::Seed;
        QTest::newRow("chemical") << Kind::Chem;
        QTest::newRow("fertilizer") << Kind::Fert;
    }
    void amountsAtTheLimitSaveBack() {
        QFETCH(Kind, kind);
        FormFixture f;
        QVERIFY(f.isValid());
        // The same record number serves to add the record, to click its row in the list and to
        // read the stored row back.
        const QString number = key(kind, 1);
        const bool chem = kind == Kind::Chem;
        // The entries are passed by position; only the unit-like texts differ by kind: Gals and
        // Qts for the chemical record, Tons and Pounds for the other two.
        QStringList record{number,
                           "North 40",
                           "Hybrid",
                           "H-7",
                           "Pioneer",
                           "Elevator",
                           chem ? "Gals" : "Tons",
                           "Corn",
                           "Planter",
                           "A note.",
                           chem ? "Qts" : "Pounds"};
        // The three add methods share one signature, so a pointer to member picks the one for this
        // kind and a single call below serves all three rows.
        const auto add = kind == Kind::Seed   ? &crop::IFurrowmark::AddSeed
                         : kind == Kind::Chem ? &crop::IFurrowmark::AddChemical
                                              : &crop::IFurrowmark::AddFertilizer;
        // The checks below read the third argument back as the cost and the fourth as the rate, so
        // the cost sits at the positive limit and the rate at the negative one.
        QVERIFY(((*f.folder().createStore()).*add)(record, {10, 40}, crop::kLargestAmount,
                                                   -crop::kLargestAmount,
                                                   QDateTime(QDate(2024, 5, 1), QTime(0, 0))));
        // Collects the messages the form shows while it lives; it is made before the form opens so
        // the save's messages are all caught.
        ScriptedMessages messages;
        QVERIFY(f.open(Form::Edit));
        QVERIFY(f.clickRow(kind, number));
        f.click(f.button("cmdSave", kind));
        // Exactly one message with the question icon means the save asked its question and no
        // amount check refused either limit.
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.shown().first().icon, ui::Icon::Question);
        const QVariantMap stored = storedRecord(f.folder(), kind, number);
        // A set ModDate shows the update really wrote the row; a refused save would leave it
        // empty.
        QVERIFY(!stored.value(QStringLiteral("ModDate")).isNull());
        // column() puts the kind's name into the %1 of the pattern to get that table's cost
        // column.
        QCOMPARE(stored.value(column(kind, QStringLiteral("%1Cost"))).toDouble(),
                 crop::kLargestAmount);
        QCOMPARE(stored.value(QStringLiteral("RatePerAcre")).toDouble(), -crop::kLargestAmount);
    }

    // A cost or a rate stored as text: one the user's number reader takes is listed and
    // shown as that number and stored back as it; any other is shown as stored and refused
    // with its box's message, nothing stored.
    void amountsStoredAsText_data() {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("box");
        QTest::addColumn<int>("cell");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("listed");
        QTest::addColumn<QVariant>("number");
        namespace Column = crop::ApplicationColumn;
        // Pairs each amount column with the number of its box, its cell in the list and the
        // message that refuses it; the messages end in a space, and the comparison needs it
        // exactly.
        const struct {
            const char* column;
            int box;
            int cell;
            const char* message;
        } amounts[] = {
            {"%1Cost", 4, Column::Cost, "Cost amount contains invalid character(s)! "},
            {"RatePerAcre", 6, Column::Rate,
             "Units Per Acre amount contains invalid character(s)! "},
        };
        // Rows are every kind times both amount columns times every text amount. For the rate box,
        // a text that parses is listed with its commas dropped, so a listed 1,250.50 becomes
        // 1250.50; a text that does not parse is listed as stored, commas and all.
        for (Kind kind : fieldrecords::kKinds)
            for (const auto& amount : amounts)
                for (const storedvalues::TextAmount& text : storedvalues::textAmounts())
                    QTest::newRow(
                        qPrintable(QStringLiteral("%1 %2: %3")
                                       .arg(kindName(kind), QString::fromLatin1(amount.column),
                                            QString::fromLatin1(text.name))))
                        << kind << QString::fromLatin1(amount.column) << amount.box << amount.cell
                        << QString::fromLatin1(amount.message) << text.stored
                        << (amount.box == 6 && text.number.isValid()
                                ? QString(text.listed).remove(QLatin1Char(','))
                                : text.listed)
                        << text.number;
    }
    // Stores the text in the column, checks the list and the box show the listed text, saves
    // unchanged, then checks either the parsed number or the refusal.
    void amountsStoredAsText() {
        QFETCH(Kind, kind);
        QFETCH(QString, column);
        QFETCH(int, box);
        QFETCH(int, cell);
        QFETCH(QString, message);
        QFETCH(QString, stored);
        QFETCH(QString, listed);
        QFETCH(QVariant, number);
        FormFixture f;
        QVERIFY(f.isValid());
        storeRecord(f.folder(), kind, key(kind, 1), {{column, stored}});
        const QString name = fieldtests::column(kind, column);
        // The quoted row gives each value with its storage type in front, such as text:'…',
        // real:12.5, integer:12 or null:NULL, so a check can tell a stored number from a stored
        // text.
        const auto row = [&] {
            return storedvalues::quotedRow(f.folder(), table(kind), keyColumn(kind), key(kind, 1));
        };
        // Drops the column under test and ModDate, so the last check proves that no other column
        // moved in either branch.
        const auto rest = [&] {
            QVariantMap others = row();
            others.remove(name);
            others.remove(QStringLiteral("ModDate"));
            return others;
        };
        // Confirms the store kept the value as text, since otherwise the test would not be
        // exercising a text amount at all.
        QVERIFY(row().value(name).toString().startsWith(QLatin1String("text:")));
        // Snapshot of the other columns, taken before the form touches the row.
        const QVariantMap before = rest();
        ScriptedMessages messages;
        QVERIFY(f.open(Form::Edit));
        QCOMPARE(f.cells(kind, key(kind, 1)).value(cell), listed);
        QVERIFY(f.clickRow(kind, key(kind, 1)));
        QCOMPARE(f.txt(kind, box)->text(), listed);
        f.click(f.button("cmdSave", kind));
        // A valid number means the reader took the text. The save then succeeds and stores a real
        // written by QString::number, so 12.5 is stored as real:12.5.
        if (number.isValid()) {
            QCOMPARE(messages.shown().size(), 1);
            QCOMPARE(messages.shown().first().title, QStringLiteral("Record Updated Successfully"));
            QCOMPARE(row().value(name).toString(),
                     QStringLiteral("real:") + QString::number(number.toDouble()));
        } else {
            // Refused: only the box's own message is shown, focus lands on that box, the text
            // stays quoted as stored and ModDate stays NULL, so nothing was written.
            QCOMPARE(messages.texts(), QStringList{message});
            QCOMPARE(f.focusName(), QStringLiteral("txt%1(%2)").arg(kindName(kind)).arg(box));
            QCOMPARE(row().value(name).toString(), QStringLiteral("text:'%1'").arg(stored));
            QCOMPARE(row().value("ModDate").toString(), QStringLiteral("null:NULL"));
        }
        QCOMPARE(rest(), before);
    }

    // A quantity or an acreage stored as a fraction, for a German user: the list and the box
    // write it with the decimal comma, and an unchanged save passes the checks and stores it
    // rounded half to even.
    void storedFractionInTheUsersFormat_data() {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("box");
        QTest::addColumn<int>("cell");
        QTest::addColumn<double>("stored");
        QTest::addColumn<QString>("listed");
        QTest::addColumn<int>("whole");
        namespace Column = crop::ApplicationColumn;
        // Rows are every kind times quantity and acreage times three fractions. 12.5 rounds to 12
        // and 13.5 to 14, half to even, while 40000.25 rounds down; the list writes 40000,25 with
        // no group separator.
        for (Kind kind : fieldrecords::kKinds)
            for (const auto& [column, box, cell] :
                 {std::tuple{"%1Amount", 3, int(Column::Quantity)},
                  std::tuple{"AcresCovered", 7, int(Column::Acres)}})
                for (const auto& [stored, listed, whole] :
                     {std::tuple{12.5, "12,5", 12}, std::tuple{13.5, "13,5", 14},
                      std::tuple{40000.25, "40000,25", 40000}})
                    QTest::newRow(qPrintable(QStringLiteral("%1 %2: %3")
                                                 .arg(kindName(kind), QString::fromLatin1(column),
                                                      QString::fromLatin1(listed))))
                        << kind << QString::fromLatin1(column) << box << cell << stored
                        << QString::fromLatin1(listed) << whole;
    }
    void storedFractionInTheUsersFormat() {
        QFETCH(Kind, kind);
        QFETCH(QString, column);
        QFETCH(int, box);
        QFETCH(int, cell);
        QFETCH(double, stored);
        QFETCH(QString, listed);
        QFETCH(int, whole);
        // Set after init's reset and before the fixture is built, so the form reads and writes
        // numbers with the German decimal comma.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        FormFixture f;
        QVERIFY(f.isValid());
        storeRecord(f.folder(), kind, key(kind, 1), {{column, stored}});
        ScriptedMessages messages;
        QVERIFY(f.open(Form::Edit));
        QCOMPARE(f.cells(kind, key(kind, 1)).value(cell), listed);
        QVERIFY(f.clickRow(kind, key(kind, 1)));
        QCOMPARE(f.txt(kind, box)->text(), listed);
        f.click(f.button("cmdSave", kind));
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.shown().first().title, QStringLiteral("Record Updated Successfully"));
        // integer:12 and the like show that the unchanged save stored a whole number, not the
        // fraction or a text.
        QCOMPARE(storedvalues::quotedRow(f.folder(), table(kind), keyColumn(kind), key(kind, 1))
                     .value(fieldtests::column(kind, column))
                     .toString(),
                 QStringLiteral("integer:%1").arg(whole));
    }

    // Negative figures in every box of every panel under the locales that write a minus of
    // their own (U+061C before the sign in ar_EG, U+200E and U+2212 in fa_IR): the panel
    // shows the list's texts, and an unchanged update stores the record back as it was.
    void unchangedNegativeFiguresSaveUnderArabicAndPersian_data() {
        // Rows are every kind times both locales.
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("locale");
        for (Kind kind : fieldrecords::kKinds)
            for (const char* locale : {"ar_EG", "fa_IR"})
                QTest::newRow(qPrintable(kindName(kind) + QLatin1Char(' ') + locale))
                    << kind << QString::fromLatin1(locale);
    }
    void unchangedNegativeFiguresSaveUnderArabicAndPersian() {
        QFETCH(Kind, kind);
        QFETCH(QString, locale);
        // The locale is built from its name and becomes the default that the form and `users`
        // below both read.
        QLocale::setDefault(QLocale(locale));
        FormFixture f;
        QVERIFY(f.isValid());
        // All four amount columns are negative, so every box of the panel has to read back its
        // locale's own minus.
        storeRecord(f.folder(), kind, key(kind, 1),
                    {{"%1Cost", -1250.5},
                     {"RatePerAcre", -12.5},
                     {"%1Amount", -40},
                     {"AcresCovered", -12}});
        saveUnchangedKeepsRecord(f, kind, key(kind, 1));
        // The row is clicked again after the save so the panel's boxes can be read.
        QVERIFY(f.clickRow(kind, key(kind, 1)));
        // `users` is the default locale set above, so the expected texts carry that locale's minus
        // and digits.
        const QLocale users;
        // Cost and rate are shown with two fixed decimals, while quantity and acreage are shown as
        // plain whole numbers.
        QCOMPARE(f.txt(kind, 4)->text(), users.toString(-1250.5, 'f', 2));
        QCOMPARE(f.txt(kind, 6)->text(), users.toString(-12.5, 'f', 2));
        QCOMPARE(f.txt(kind, 3)->text(), users.toString(-40));
        QCOMPARE(f.txt(kind, 7)->text(), users.toString(-12));
    }

    // A cost or a rate with more than the list's two decimals: the panel shows the list's
    // text, and an unchanged update stores the amount as it was.
    void unchangedAmountKeepsItsDecimals_data() {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("box");
        QTest::addColumn<double>("stored");
        QTest::addColumn<QString>("listed");
        // Rows are every kind times cost and rate times every precise amount; the rate's listed
        // text drops its commas, the same as in the text-amount rows.
        for (Kind kind : fieldrecords::kKinds)
            for (const auto& [column, box] : {std::pair{"%1Cost", 4}, std::pair{"RatePerAcre", 6}})
                for (const storedvalues::Amount& amount : storedvalues::preciseAmounts())
                    QTest::newRow(qPrintable(QStringLiteral("%1 %2: %3")
                                                 .arg(kindName(kind), QString::fromLatin1(column),
                                                      QString::fromLatin1(amount.name))))
                        << kind << QString::fromLatin1(column) << box << amount.stored
                        << (box == 6 ? QString(amount.listed).remove(QLatin1Char(','))
                                     : amount.listed);
    }
    void unchangedAmountKeepsItsDecimals() {
        QFETCH(Kind, kind);
        QFETCH(QString, column);
        QFETCH(int, box);
        QFETCH(double, stored);
        QFETCH(QString, listed);
        FormFixture f;
        QVERIFY(f.isValid());
        // Only the column under test is given; the record's other columns come from storeRecord.
        storeRecord(f.folder(), kind, key(kind, 1), {{column, stored}});
        saveUnchangedKeepsRecord(f, kind, key(kind, 1));
        // The panel showed only two decimals, yet the unchanged save keeps every decimal of the
        // stored value.
        QCOMPARE(storedRecord(f.folder(), kind, key(kind, 1))
                     .value(fieldtests::column(kind, column))
                     .toDouble(),
                 stored);
        // The panel showed the list's text; typed over, the typed amount counts.
        QVERIFY(f.clickRow(kind, key(kind, 1)));
        QCOMPARE(f.txt(kind, box)->text(), listed);
        // A fresh collector, so the count below covers only the second save.
        ScriptedMessages messages;
        // Typing over the box replaces the list's text, so the save has to store the typed 7.5 and
        // not the stored amount.
        f.type(f.txt(kind, box), QStringLiteral("7.5"));
        f.click(f.button("cmdSave", kind));
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(storedRecord(f.folder(), kind, key(kind, 1))
                     .value(fieldtests::column(kind, column))
                     .toDouble(),
                 7.5);
    }
};

// Expands to a main() that builds the application object and runs every test function of the
// class.
QTEST_MAIN(EditFormAmountsTest)
#include "test_field_edit_amounts.moc"
