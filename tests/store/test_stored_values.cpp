// Values that the record store refuses, and values that it keeps exactly: numbers that
// are no amounts, dates outside the years the stored text can hold, and texts with
// characters that a conversion on the way back would change.
#include <QtTest>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>

#include "store/Amounts.h"
#include "tests/support/StoreFixture.h"

using crop::IFurrowmark;
using testsupport::errorBoxLines;
using testsupport::expectNothingOpen;
using testsupport::ProgramFolder;

namespace {

// A fixed midnight date inside the accepted years, passed wherever the date is not what a row
// tests, so that only the value under test can make a writer refuse.
const QDateTime kPickerDate(QDate(2026, 4, 15), QTime(0, 0));
// The `ID` of a table's first row, which its update is for.
constexpr qint64 kFirstRow = 1;
// A quiet NaN, which together with the two infinities below makes up the three non-finite doubles
// that the refusal rows cycle through.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The five texts of an expense record. The surrogate rows replace index 1, which they label the
// crop, and keep the rest as they are.
QStringList expenseArray() { return {"EID-1", "Wheat", "Home quarter", "Drill parts", ""}; }
// Eleven texts with the key at index 0. The surrogate rows overwrite index 9, "A note.", which
// they label the notes.
QStringList applicationArray(const QString& key) {
    return {key,      "North 40", "Hybrid",  "H-7",     "Pioneer", "O'Neil Seeds",
            "Pounds", "Corn",     "Planter", "A note.", "Lbs"};
}
// Nine texts of a weather record. Index 0 is the key, which theFirstAndLastYearsAreKept changes to
// give a second record, and index 8, empty here, is the notes slot that the UpdateWeather
// surrogate rows fill.
QStringList weatherArray() {
    return {"W-1", "-4", "12", "NW", "15", "Clear", "29.92", "Frost", ""};
}

// One application kind's writers, as the store names them.
struct ApplicationWriters {
    // The table name is used in queries as it stands. amountsAtTheLimitAreKeptAndSavedBack also
    // drops its first three characters to build the cost column, so "tblSeed" gives "SeedCost".
    const char* table;
    const char* keyPrefix;
    const char* addLabel;
    const char* updateLabel;
    // Called as (s.*kind.add)(...). The cost is a QVariant, so a row can pass it either as a
    // double or as text; the rate that follows is always a double.
    bool (IFurrowmark::*add)(QStringList&, const std::vector<int>&, const QVariant&, double,
                             const QDateTime&);
    // Unlike add, the update takes its cost as a plain double, and it ends with the ID of the row
    // to update.
    bool (IFurrowmark::*update)(QStringList&, const std::vector<int>&, double, double,
                                const QDateTime&, qint64);
};
// The three application kinds. Loops that pick a kind by i % 3 depend on there being exactly three
// entries.
const ApplicationWriters kApplications[] = {
    {"tblSeed", "SID-", "AddSeed", "UpdateSeed", &IFurrowmark::AddSeed, &IFurrowmark::UpdateSeed},
    {"tblChem", "CID-", "AddChemical", "UpdateChemical", &IFurrowmark::AddChemical,
     &IFurrowmark::UpdateChemical},
    {"tblFert", "FID-", "AddFertilizer", "UpdateFertilizer", &IFurrowmark::AddFertilizer,
     &IFurrowmark::UpdateFertilizer},
};

// Every column of every row of a table, as text: what "unchanged" is compared against.
QString tableText(const ProgramFolder& folder, const QString& table) {
    // Ordering by ID makes the before and after snapshots list the rows in the same order, so
    // equal tables give equal texts.
    auto rows = folder.query(QStringLiteral("SELECT * FROM %1 ORDER BY ID;").arg(table));
    QStringList text;
    // Walks the rows until eof and appends the text of every column of each row.
    for (; !rows.eof(); rows.moveNext())
        for (const QString& column : rows.columns()) text << rows.value(column).toString();
    // Rows (1, "a") and (2, "b") give "1|a|2|b", so any changed, added or removed value changes
    // the string.
    return text.join(QLatin1Char('|'));
}

// Gives the name of a value for a row name. Anything that is not NaN is named as an infinity by
// its sign, which fits the three values in `bad`, the only values passed to it.
const char* valueName(double value) {
    if (std::isnan(value)) return "NaN";
    return value > 0 ? "inf" : "-inf";
}

}  // namespace

// One store call with its record arrays made inside: a writer given a bad value, or the
// preparation that puts a row in place for an update to find.
using StoreCall = std::function<bool(IFurrowmark&)>;
using DateWriter = std::function<bool(IFurrowmark&, const QDateTime&)>;
// Registers the std::function types with the meta-type system, so that QTest data columns can hold
// them and QFETCH can read them back.
Q_DECLARE_METATYPE(StoreCall)
Q_DECLARE_METATYPE(DateWriter)

class TestStoredValues : public QObject {
    Q_OBJECT

  private slots:
    // Runs before each test function and before each data row, so every row starts from a new,
    // empty folder and store. That makes the ID kFirstRow the row that the row's own prepare call
    // just added.
    void init() {
        m_fixture.emplace();
        QVERIFY(m_fixture->folder.isValid());
    }
    // Runs the shared expectNothingOpen check while the store still exists, then destroys the
    // fixture so that the next init builds a new one.
    void cleanup() {
        if (m_fixture->store) expectNothingOpen(*m_fixture->store, m_fixture->folder);
        m_fixture.reset();
    }

    // Each row gives a prepare call, the writer that must fail, the table to snapshot, the
    // function label expected in the error box and the log, and the description expected on the
    // box's third line.
    void nonFiniteNumbersAreRefused_data() {
        QTest::addColumn<StoreCall>("prepare");
        QTest::addColumn<StoreCall>("writer");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("description");

        // The prepare step for Add writers, which need no existing row. It returns true so that
        // the QVERIFY on prepare passes.
        const StoreCall nothing = [](IFurrowmark&) { return true; };
        const std::vector<double> bad{kNaN, kInfinity, -kInfinity};
        // The names of the ten amounts, in the order of the amounts vector. Index i names the
        // amount that row i sets to a non-finite value, and it reads as "<name> cost" in the
        // description.
        const QStringList columns{"Seed",  "Chem",    "Fert",  "Fuel",  "Labor",
                                  "Maint", "Repairs", "Utils", "Parts", "Other"};
        const auto notFinite = [](const QString& what) {
            return QStringLiteral("Type mismatch: the %1 is not a finite number").arg(what);
        };
        // Adds a valid expense with every amount at 1.5, so that an UpdateExpenses row has row 1
        // to update.
        const StoreCall anExpense = [](IFurrowmark& s) {
            QStringList t = expenseArray();
            return s.AddExpenses(t, std::vector<double>(10, 1.5), kPickerDate);
        };
        // Every amount of both expense writers.
        for (int i = 0; i < 10; ++i) {
            // i % 3 cycles through the three values: columns 0, 3, 6 and 9 get NaN, columns 1, 4
            // and 7 get inf, and columns 2, 5 and 8 get -inf. Each column is tried with exactly
            // one value.
            const double value = bad[static_cast<std::size_t>(i) % bad.size()];
            // The other nine amounts are the finite 2.25, so only the single bad entry can cause
            // the refusal.
            std::vector<double> amounts(10, 2.25);
            amounts[static_cast<std::size_t>(i)] = value;
            const QString what = columns[i] + QStringLiteral(" cost");
            QTest::addRow("AddExpenses %s %s", qPrintable(columns[i]), valueName(value))
                << nothing << StoreCall([amounts](IFurrowmark& s) {
                       QStringList t = expenseArray();
                       return s.AddExpenses(t, amounts, kPickerDate);
                   })
                << "tblExpense"
                << "AddExpenses" << notFinite(what);
            QTest::addRow("UpdateExpenses %s %s", qPrintable(columns[i]), valueName(value))
                << anExpense << StoreCall([amounts](IFurrowmark& s) {
                       QStringList t = expenseArray();
                       return s.UpdateExpenses(t, amounts, kPickerDate, kFirstRow);
                   })
                << "tblExpense"
                << "UpdateExpenses" << notFinite(what);
        }
        // The cost and the rate of every field application writer.
        for (const ApplicationWriters& kind : kApplications) {
            // The key is the kind's prefix followed by 1, for example "SID-1".
            const QString key = QLatin1String(kind.keyPrefix) + QStringLiteral("1");
            // Adds a valid application with cost 10 and rate 1.5, which becomes row 1 for the
            // update rows of this kind.
            const StoreCall anApplication = [kind, key](IFurrowmark& s) {
                QStringList t = applicationArray(key);
                return (s.*kind.add)(t, {1, 2}, 10.0, 1.5, kPickerDate);
            };
            // Four rows per value and kind: add cost, add rate, update cost and update rate. That
            // gives 3 kinds × 3 values × 4 = 36 rows.
            for (double value : bad) {
                const char* name = valueName(value);
                QTest::addRow("%s cost %s", kind.addLabel, name)
                    << nothing << StoreCall([kind, key, value](IFurrowmark& s) {
                           QStringList t = applicationArray(key);
                           return (s.*kind.add)(t, {1, 2}, value, 1.5, kPickerDate);
                       })
                    << kind.table << kind.addLabel << notFinite("cost");
                // The rate rows name the value "rate per acre" in the description, while the cost
                // rows name it "cost".
                QTest::addRow("%s rate %s", kind.addLabel, name)
                    << nothing << StoreCall([kind, key, value](IFurrowmark& s) {
                           QStringList t = applicationArray(key);
                           return (s.*kind.add)(t, {1, 2}, 10.0, value, kPickerDate);
                       })
                    << kind.table << kind.addLabel << notFinite("rate per acre");
                QTest::addRow("%s cost %s", kind.updateLabel, name)
                    << anApplication << StoreCall([kind, key, value](IFurrowmark& s) {
                           QStringList t = applicationArray(key);
                           return (s.*kind.update)(t, {1, 2}, value, 1.5, kPickerDate, kFirstRow);
                       })
                    << kind.table << kind.updateLabel << notFinite("cost");
                QTest::addRow("%s rate %s", kind.updateLabel, name)
                    << anApplication << StoreCall([kind, key, value](IFurrowmark& s) {
                           QStringList t = applicationArray(key);
                           return (s.*kind.update)(t, {1, 2}, 10.0, value, kPickerDate, kFirstRow);
                       })
                    << kind.table << kind.updateLabel << notFinite("rate per acre");
            }
        }
        // A cost typed as the text of a number that is none: the one reader of numbers
        // takes no such text, so it is no number at all.
        const QStringList texts{"NaN", "nan", "inf", "-inf", " +INF "};
        // i % 3 spreads the five texts over the kinds: "NaN" goes to seed, "nan" to chem, "inf" to
        // fert, "-inf" to seed again and " +INF " to chem. Each text goes only to an add writer,
        // since only add takes the cost as a QVariant.
        for (int i = 0; i < texts.size(); ++i) {
            const ApplicationWriters& kind = kApplications[i % 3];
            const QString text = texts[i];
            QTest::addRow("%s cost \"%s\"", kind.addLabel, qPrintable(text))
                << nothing << StoreCall([kind, text](IFurrowmark& s) {
                       QStringList t = applicationArray(QStringLiteral("K-1"));
                       // The text goes in through the QVariant cost. The expected description
                       // lacks the word "finite", so such text is refused as no number at all
                       // rather than as a number that is not finite.
                       return (s.*kind.add)(t, {1, 2}, QVariant(text), 1.5, kPickerDate);
                   })
                << kind.table << kind.addLabel
                << QStringLiteral("Type mismatch: the cost is not a number");
        }
    }

    // Every row above expects error number 13, which matches the "Type mismatch" descriptions.
    void nonFiniteNumbersAreRefused() { expectRefused(13); }

    // An amount the forms would not take back is not kept: every stored record can be
    // saved again unchanged.
    void amountsBeyondTheFormsLimitAreRefused_data() {
        QTest::addColumn<StoreCall>("prepare");
        QTest::addColumn<StoreCall>("writer");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("description");

        const StoreCall nothing = [](IFurrowmark&) { return true; };
        // The next double above kLargestAmount, the smallest value beyond the limit. Negating it
        // gives the matching value just below the negative limit.
        const double above = std::nextafter(crop::kLargestAmount, kInfinity);
        const auto beyond = [](const QString& what) {
            return QStringLiteral("Overflow: the %1 lies beyond 90071992547409.92 either way")
                .arg(what);
        };
        // Three expense cases: column 0 just above the limit, column 4 just below the negative
        // limit, and column 9 far beyond it at 1e300.
        const std::vector<std::pair<std::size_t, double>> expenseCases{
            {0, above}, {4, -above}, {9, 1e300}};
        for (const auto& [column, value] : expenseCases) {
            std::vector<double> amounts(10, 2.25);
            amounts[column] = value;
            // Picks the amount's name by column, so column 4 gives "Labor cost".
            const QString what =
                QStringList{"Seed",  "Chem",    "Fert",  "Fuel",  "Labor",
                            "Maint", "Repairs", "Utils", "Parts", "Other"}[int(column)] +
                QStringLiteral(" cost");
            QTest::addRow("AddExpenses %s %g", qPrintable(what), value)
                << nothing << StoreCall([amounts](IFurrowmark& s) {
                       QStringList t = expenseArray();
                       return s.AddExpenses(t, amounts, kPickerDate);
                   })
                << "tblExpense"
                << "AddExpenses" << beyond(what);
            // The prepare call adds a valid expense with every amount at 1.5, so that the update
            // targets row 1.
            QTest::addRow("UpdateExpenses %s %g", qPrintable(what), value)
                << StoreCall([](IFurrowmark& s) {
                       QStringList t = expenseArray();
                       return s.AddExpenses(t, std::vector<double>(10, 1.5), kPickerDate);
                   })
                << StoreCall([amounts](IFurrowmark& s) {
                       QStringList t = expenseArray();
                       return s.UpdateExpenses(t, amounts, kPickerDate, kFirstRow);
                   })
                << "tblExpense"
                << "UpdateExpenses" << beyond(what);
        }
        for (const ApplicationWriters& kind : kApplications) {
            const QString key = QLatin1String(kind.keyPrefix) + QStringLiteral("1");
            const StoreCall anApplication = [kind, key](IFurrowmark& s) {
                QStringList t = applicationArray(key);
                return (s.*kind.add)(t, {1, 2}, 10.0, 1.5, kPickerDate);
            };
            QTest::addRow("%s cost", kind.addLabel)
                << nothing << StoreCall([kind, key, above](IFurrowmark& s) {
                       QStringList t = applicationArray(key);
                       return (s.*kind.add)(t, {1, 2}, above, 1.5, kPickerDate);
                   })
                << kind.table << kind.addLabel << beyond("cost");
            // The cost is given as text and is still expected to fail with the Overflow
            // description, not Type mismatch. So numeric text is read as a number and then checked
            // against the limit. Its size, 90071992547410, is above the 90071992547409.92 in the
            // message.
            QTest::addRow("%s cost as text", kind.addLabel)
                << nothing << StoreCall([kind, key](IFurrowmark& s) {
                       QStringList t = applicationArray(key);
                       return (s.*kind.add)(t, {1, 2}, QStringLiteral("-90071992547410"), 1.5,
                                            kPickerDate);
                   })
                << kind.table << kind.addLabel << beyond("cost");
            QTest::addRow("%s rate", kind.addLabel)
                << nothing << StoreCall([kind, key, above](IFurrowmark& s) {
                       QStringList t = applicationArray(key);
                       return (s.*kind.add)(t, {1, 2}, 10.0, -above, kPickerDate);
                   })
                << kind.table << kind.addLabel << beyond("rate per acre");
            QTest::addRow("%s cost", kind.updateLabel)
                << anApplication << StoreCall([kind, key, above](IFurrowmark& s) {
                       QStringList t = applicationArray(key);
                       return (s.*kind.update)(t, {1, 2}, -above, 1.5, kPickerDate, kFirstRow);
                   })
                << kind.table << kind.updateLabel << beyond("cost");
            QTest::addRow("%s rate", kind.updateLabel)
                << anApplication << StoreCall([kind, key](IFurrowmark& s) {
                       QStringList t = applicationArray(key);
                       // A rate of 1e15, far above the limit, checks the update's rate against the
                       // same bound as the cost.
                       return (s.*kind.update)(t, {1, 2}, 10.0, 1e15, kPickerDate, kFirstRow);
                   })
                << kind.table << kind.updateLabel << beyond("rate per acre");
        }
    }

    // Every row above expects error number 6, which matches the "Overflow" description.
    void amountsBeyondTheFormsLimitAreRefused() { expectRefused(6); }

    // At the limit itself, either way, a record is kept and saved back unchanged.
    void amountsAtTheLimitAreKeptAndSavedBack() {
        // Uses the limit itself, exactly, to show that the bound is inclusive on both signs.
        const double limit = crop::kLargestAmount;
        std::vector<double> amounts(10, limit);
        // Negates the odd indices, so the amounts run limit, -limit, limit, and so on, and each
        // sign is tried in five columns.
        for (std::size_t i = 1; i < amounts.size(); i += 2) amounts[i] = -limit;
        QStringList expense = expenseArray();
        QVERIFY(m_fixture->store->AddExpenses(expense, amounts, kPickerDate));
        for (const ApplicationWriters& kind : kApplications) {
            QStringList t = applicationArray(QLatin1String(kind.keyPrefix) + QStringLiteral("1"));
            // Each kind gets cost +limit and rate -limit, so both signs are tried on both the cost
            // and the rate.
            QVERIFY(((*m_fixture->store).*kind.add)(t, {1, 2}, limit, -limit, kPickerDate));
        }
        const QString columns = QStringLiteral(
            "Seed,Chem,Fert,Fuel,Labor,Maint,Repairs,Utils,"
            "Parts,Other");
        auto stored =
            m_fixture->folder.query(QStringLiteral("SELECT %1 FROM tblExpense;").arg(columns));
        std::vector<double> read;
        for (const QString& column : columns.split(QLatin1Char(',')))
            read.push_back(stored.value(column).toDouble());
        QCOMPARE(read, amounts);

        // Saves the expense again with the values as read back, as an edit form would. The update
        // must accept them, which shows that a stored record can always be saved again.
        QVERIFY(m_fixture->store->UpdateExpenses(expense, read, kPickerDate, kFirstRow));
        for (const ApplicationWriters& kind : kApplications) {
            // Drops "tbl", so "tblChem" becomes "Chem" and the query reads ChemCost.
            const QString name = QString::fromLatin1(kind.table).mid(3);
            auto row = m_fixture->folder.query(
                QStringLiteral("SELECT %1Cost AS cost, RatePerAcre AS rate FROM %2;")
                    .arg(name, QLatin1String(kind.table)));
            // The query is read without moveNext, so these values come from the table's single
            // row.
            QCOMPARE(row.value(QStringLiteral("cost")).toDouble(), limit);
            QCOMPARE(row.value(QStringLiteral("rate")).toDouble(), -limit);
            QStringList t = applicationArray(QLatin1String(kind.keyPrefix) + QStringLiteral("1"));
            // Feeds the read-back cost and rate into the update, which must accept them just as
            // the expense update did.
            QVERIFY(((*m_fixture->store).*kind.update)(
                t, {1, 2}, row.value(QStringLiteral("cost")).toDouble(),
                row.value(QStringLiteral("rate")).toDouble(), kPickerDate, kFirstRow));
        }
        // Queries again after the updates. valueAt reads by position, which follows the column
        // order of the SELECT and therefore matches amounts[i].
        stored = m_fixture->folder.query(QStringLiteral("SELECT %1 FROM tblExpense;").arg(columns));
        for (std::size_t i = 0; i < amounts.size(); ++i)
            QCOMPARE(stored.valueAt(int(i)).toDouble(), amounts[i]);
        // No message at all, so none of the adds or updates was refused.
        QVERIFY(m_fixture->messages.shown().isEmpty());
    }

    // UTF-8 has no form for half of a surrogate pair: such a text is refused, never kept
    // with a stand-in character while the writer says it succeeded.
    void textsWithALoneSurrogateAreRefused_data() {
        QTest::addColumn<StoreCall>("prepare");
        QTest::addColumn<StoreCall>("writer");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("description");

        const StoreCall nothing = [](IFurrowmark&) { return true; };
        // One description for every row below; each row expects error number 5 with it.
        const QString description = QStringLiteral(
            "Invalid procedure call or argument: a text holds half of a surrogate pair, which "
            "is not Unicode");
        // The four texts each hold an unpaired UTF-16 half: a high half with nothing after it, a
        // low half with nothing before it, a low half followed by a high half in the wrong order,
        // and two high halves.
        const std::vector<std::pair<const char*, QString>> texts{
            {"a high half at the end", QStringLiteral("North 40") + QChar(0xD83C)},
            {"a low half first", QChar(0xDF3E) + QStringLiteral("Wheat")},
            {"the halves swapped", QStringLiteral("a") + QChar(0xDF3E) + QChar(0xD83C)},
            {"two high halves", QString(2, QChar(0xDBFF))},
        };
        // A supplier record of thirteen texts with key "S-1" and name "Elevator". It becomes row 1
        // for the UpdateSupplier rows.
        const StoreCall aSupplier = [](IFurrowmark& s) {
            QStringList t{"S-1", "Elevator", "", "", "", "", "", "", "", "", "", "", ""};
            return s.AddSupplier(t);
        };
        const StoreCall aWeatherRecord = [](IFurrowmark& s) {
            QStringList t = weatherArray();
            return s.AddWeather(t, kPickerDate);
        };
        // Seven rows per text (supplier add, weather update, expense add, three application adds,
        // supplier update), so 28 in all.
        for (const auto& [name, bad] : texts) {
            // A plain copy of the binding, because the lambdas capture by value and C++17 does not
            // allow capturing structured bindings.
            const QString text = bad;
            QTest::addRow("AddSupplier name, %s", name)
                << nothing << StoreCall([text](IFurrowmark& s) {
                       QStringList t{"S-2", text, "", "", "", "", "", "", "", "", "", "", ""};
                       return s.AddSupplier(t);
                   })
                << "tblSupplier"
                << "AddSupplier" << description;
            QTest::addRow("UpdateWeather notes, %s", name)
                << aWeatherRecord << StoreCall([text](IFurrowmark& s) {
                       QStringList t = weatherArray();
                       t[8] = text;
                       return s.UpdateWeather(t, kPickerDate, kFirstRow);
                   })
                << "tblWeather"
                << "UpdateWeather" << description;
            QTest::addRow("AddExpenses crop, %s", name)
                << nothing << StoreCall([text](IFurrowmark& s) {
                       QStringList t = expenseArray();
                       t[1] = text;
                       return s.AddExpenses(t, std::vector<double>(10, 1.0), kPickerDate);
                   })
                << "tblExpense"
                << "AddExpenses" << description;
            for (const ApplicationWriters& kind : kApplications)
                QTest::addRow("%s notes, %s", kind.addLabel, name)
                    << nothing << StoreCall([kind, text](IFurrowmark& s) {
                           QStringList t = applicationArray(QStringLiteral("K-1"));
                           t[9] = text;
                           return (s.*kind.add)(t, {1, 2}, 10.0, 1.5, kPickerDate);
                       })
                    << kind.table << kind.addLabel << description;
            QTest::addRow("UpdateSupplier key, %s", name)
                << aSupplier << StoreCall([text](IFurrowmark& s) {
                       // Here the half sits in the key field of an update, which shows that the
                       // check covers keys and not just free text.
                       QStringList t{QStringLiteral("S-1") + text,
                                     "Elevator",
                                     "",
                                     "",
                                     "",
                                     "",
                                     "",
                                     "",
                                     "",
                                     "",
                                     "",
                                     "",
                                     ""};
                       return s.UpdateSupplier(t, kFirstRow);
                   })
                << "tblSupplier"
                << "UpdateSupplier" << description;
        }
    }

    // Every surrogate row expects error number 5.
    void textsWithALoneSurrogateAreRefused() { expectRefused(5); }

    // The writer column takes the date as an argument, so each writer is built once and then run
    // with each of the dates.
    void datesOutsideTheYearsOneTo9999AreRefused_data() {
        QTest::addColumn<StoreCall>("prepare");
        QTest::addColumn<DateWriter>("writer");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QDateTime>("date");

        const StoreCall nothing = [](IFurrowmark&) { return true; };
        // Four fixed writers plus two per application kind make ten writers, and with four dates
        // that gives 40 rows.
        struct Writer {
            QString label;
            QString table;
            StoreCall prepare;
            DateWriter write;
        };
        std::vector<Writer> writers{
            {"AddExpenses", "tblExpense", nothing,
             [](IFurrowmark& s, const QDateTime& d) {
                 QStringList t = expenseArray();
                 return s.AddExpenses(t, std::vector<double>(10, 1.0), d);
             }},
            {"UpdateExpenses", "tblExpense",
             [](IFurrowmark& s) {
                 QStringList t = expenseArray();
                 return s.AddExpenses(t, std::vector<double>(10, 1.0), kPickerDate);
             },
             [](IFurrowmark& s, const QDateTime& d) {
                 QStringList t = expenseArray();
                 return s.UpdateExpenses(t, std::vector<double>(10, 2.0), d, kFirstRow);
             }},
            {"AddWeather", "tblWeather", nothing,
             [](IFurrowmark& s, const QDateTime& d) {
                 QStringList t = weatherArray();
                 return s.AddWeather(t, d);
             }},
            {"UpdateWeather", "tblWeather",
             [](IFurrowmark& s) {
                 QStringList t = weatherArray();
                 return s.AddWeather(t, kPickerDate);
             },
             [](IFurrowmark& s, const QDateTime& d) {
                 QStringList t = weatherArray();
                 return s.UpdateWeather(t, d, kFirstRow);
             }},
        };
        for (const ApplicationWriters& kind : kApplications) {
            const QString key = QLatin1String(kind.keyPrefix) + QStringLiteral("1");
            writers.push_back({kind.addLabel, kind.table, nothing,
                               [kind, key](IFurrowmark& s, const QDateTime& d) {
                                   QStringList t = applicationArray(key);
                                   return (s.*kind.add)(t, {1, 2}, 10.0, 1.5, d);
                               }});
            writers.push_back({kind.updateLabel, kind.table,
                               [kind, key](IFurrowmark& s) {
                                   QStringList t = applicationArray(key);
                                   return (s.*kind.add)(t, {1, 2}, 10.0, 1.5, kPickerDate);
                               },
                               [kind, key](IFurrowmark& s, const QDateTime& d) {
                                   QStringList t = applicationArray(key);
                                   return (s.*kind.update)(t, {1, 2}, 10.0, 1.5, d, kFirstRow);
                               }});
        }
        // QDate holds all four as valid dates, as the test function checks, so any refusal has to
        // come from the store's own year check.
        const std::vector<std::pair<const char*, QDateTime>> dates{
            {"year 10000", QDateTime(QDate(10000, 1, 1), QTime(0, 0))},
            {"year 10000 with a time of day", QDateTime(QDate(10000, 6, 1), QTime(8, 30))},
            {"year -1", QDateTime(QDate(-1, 12, 31), QTime(0, 0))},
            {"year -4713", QDateTime(QDate(-4713, 1, 1), QTime(0, 0))},
        };
        for (const Writer& writer : writers)
            for (const auto& [name, date] : dates)
                QTest::addRow("%s, %s", qPrintable(writer.label), name)
                    << writer.prepare << writer.write << writer.table << writer.label << date;
    }

    // Makes the same checks as expectRefused with a fixed number 13 and a fixed description, but
    // it takes a DateWriter, so it fetches the data itself. It does not check the log's error and
    // description lines.
    void datesOutsideTheYearsOneTo9999AreRefused() {
        QFETCH(StoreCall, prepare);
        QFETCH(DateWriter, writer);
        QFETCH(QString, table);
        QFETCH(QString, label);
        QFETCH(QDateTime, date);
        // Makes sure the row tests the store's check and not a QDateTime that is invalid before it
        // is even passed.
        QVERIFY(date.isValid());
        QVERIFY(prepare(*m_fixture->store));
        // The snapshot is taken after prepare, so the prepared row is part of what must stay
        // unchanged.
        const QString before = tableText(m_fixture->folder, table);

        QVERIFY(!writer(*m_fixture->store, date));

        QCOMPARE(tableText(m_fixture->folder, table), before);
        QCOMPARE(m_fixture->messages.shown().size(), 1);
        const QStringList box = errorBoxLines(m_fixture->messages.shown().first());
        QCOMPARE(box.at(0), QStringLiteral("ERROR # 13"));
        QCOMPARE(box.at(2),
                 QStringLiteral("Type mismatch: the date is outside the years 1 to 9999"));
        QCOMPARE(box.last(), QStringLiteral("Function: ") + label);
        // Exactly one log block is headed with this function's label.
        QCOMPARE(m_fixture->folder.errorLog().count(label + QStringLiteral(" - DLL Function")), 1);
    }

    // The stored text shows the format: midnight on year 1 is kept as the date alone,
    // "0001-01-01", while 23:59:59 on the last day keeps its time, "9999-12-31 23:59:59".
    void theFirstAndLastYearsAreKept() {
        QStringList first = weatherArray();
        QVERIFY(m_fixture->store->AddWeather(first, QDateTime(QDate(1, 1, 1), QTime(0, 0))));
        QStringList last = weatherArray();
        // Gives the second record its own key.
        last[0] = QStringLiteral("W-2");
        QVERIFY(
            m_fixture->store->AddWeather(last, QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59))));
        auto rows =
            m_fixture->folder.query(QStringLiteral("SELECT ListDate FROM tblWeather ORDER BY ID;"));
        QCOMPARE(rows.value(QStringLiteral("ListDate")).toString(), QStringLiteral("0001-01-01"));
        rows.moveNext();
        QCOMPARE(rows.value(QStringLiteral("ListDate")).toString(),
                 QStringLiteral("9999-12-31 23:59:59"));
        QVERIFY(m_fixture->messages.shown().isEmpty());
    }

    void textComesBackAsItWentIn_data() {
        QTest::addColumn<QString>("text");
        // Builds a one-code-point QString. Code points above 0xFFFF become two UTF-16 units, so
        // at(0x1F33E) has a size of 2.
        const auto at = [](char32_t code) { return QString::fromUcs4(&code, 1); };
        // U+FFFE, U+FFFF and U+FDD0 are Unicode noncharacters, which a conversion might replace.
        // Each row checks that the store keeps the exact code points.
        QTest::newRow("U+FFFE") << at(0xFFFE);
        QTest::newRow("U+FFFF") << at(0xFFFF);
        QTest::newRow("both inside words")
            << QStringLiteral("North") + at(0xFFFE) + QStringLiteral(" 40") + at(0xFFFF);
        QTest::newRow("U+FDD0") << QStringLiteral("a") + at(0xFDD0);
        QTest::newRow("U+1FFFE, beyond 16 bits") << at(0x1FFFE) + at(0x10FFFF);
        // A leading U+FEFF can be taken for a byte order mark and dropped on decoding. The next
        // two rows repeat it and mix it with U+FFFE.
        QTest::newRow("byte order mark first") << at(0xFEFF) + QStringLiteral("Wheat");
        QTest::newRow("two byte order marks") << at(0xFEFF) + at(0xFEFF);
        QTest::newRow("byte order mark, then U+FFFE") << at(0xFEFF) + at(0xFFFE) + at(0xFEFF);
        // U+F000, U+FFBF and U+FFFF all have the same UTF-8 lead byte, EF, so the row tells apart
        // encodings that differ only in their trailing bytes.
        QTest::newRow("U+FFFF after a character of the same lead byte")
            << at(0xF000) + at(0xFFBF) + at(0xFFFF);
        QTest::newRow("replacement character") << at(0xFFFD);
        QTest::newRow("accents and a sheaf") << QStringLiteral("Blé d'hiver ") + at(0x1F33E);
        QTest::newRow("ASCII with a tab and DEL") << QStringLiteral("Field\t7 ") + at(0x7F);
        // U+0080 and U+00FF each take two bytes in UTF-8 but one in Latin-1, so the stored hex
        // shows which encoding was written.
        QTest::newRow("just above ASCII") << at(0x80) + QStringLiteral("x") + at(0xFF);
    }

    void textComesBackAsItWentIn() {
        QFETCH(QString, text);
        // The same text goes in twice, at index 1, the Supplier column, and at index 11, the Notes
        // column.
        QStringList supplier{
            "S-1", text, "2 Elevator St", "Minot", "ND", "58701", "", "", "", "", "", text, ""};
        QVERIFY(m_fixture->store->AddSupplier(supplier));
        // SQLite's hex() gives the stored bytes of Notes in uppercase. "a" followed by U+FDD0 must
        // read "61EFB790", which is exactly the UTF-8 that Qt produces for it.
        const auto storedBytes = [this] {
            return m_fixture->folder
                .query(QStringLiteral("SELECT hex(Notes) AS h FROM tblSupplier;"))
                .value(QStringLiteral("h"))
                .toString();
        };
        const QString stored = storedBytes();
        QCOMPARE(stored, QString::fromLatin1(text.toUtf8().toHex().toUpper()));

        // Reads the record back through the store, not through raw SQL, so that any decoding the
        // store does is part of the check.
        auto row = m_fixture->store->LoadSuppliers();
        QCOMPARE(row.rows().value(QStringLiteral("Supplier")).toString(), text);
        QCOMPARE(row.rows().value(QStringLiteral("Notes")).toString(), text);

        // Loaded and saved again, as an edit form does: the record stays as it was.
        QStringList again{"S-1",
                          row.rows().value(QStringLiteral("Supplier")).toString(),
                          "2 Elevator St",
                          "Minot",
                          "ND",
                          "58701",
                          "",
                          "",
                          "",
                          "",
                          "",
                          row.rows().value(QStringLiteral("Notes")).toString(),
                          ""};
        // Saves the loaded values again and then compares the bytes with the first stored bytes,
        // so load-then-save must leave the record byte for byte as it was.
        QVERIFY(m_fixture->store->UpdateSupplier(again, kFirstRow));
        QCOMPARE(storedBytes(), stored);
        QCOMPARE(
            m_fixture->store->LoadSuppliers().rows().value(QStringLiteral("Supplier")).toString(),
            text);
        // No message at all, so every add, load and update succeeded.
        QVERIFY(m_fixture->messages.shown().isEmpty());
    }

  private:
    // The writer of the row fails through the store's error path: nothing changes, one
    // error box, one log block, both with `number` and the row's description.
    void expectRefused(int number) {
        QFETCH(StoreCall, prepare);
        QFETCH(StoreCall, writer);
        QFETCH(QString, table);
        QFETCH(QString, label);
        QFETCH(QString, description);
        // Prepare must succeed before the writer runs. Its row, if any, is part of the snapshot.
        QVERIFY(prepare(*m_fixture->store));
        const QString before = tableText(m_fixture->folder, table);
        // No message before the writer, so the single message afterwards can only be the writer's.
        QVERIFY(m_fixture->messages.shown().isEmpty());

        // The writer must return false rather than throw or report success.
        QVERIFY(!writer(*m_fixture->store));

        // The table text must match the snapshot exactly, so a refused writer has written nothing,
        // not even part of a row.
        QCOMPARE(tableText(m_fixture->folder, table), before);
        QCOMPARE(m_fixture->messages.shown().size(), 1);
        const QStringList box = errorBoxLines(m_fixture->messages.shown().first());
        QCOMPARE(box.at(0), QStringLiteral("ERROR # %1").arg(number));
        QCOMPARE(box.at(2), description);
        QCOMPARE(box.last(), QStringLiteral("Function: ") + label);
        const QString log = m_fixture->folder.errorLog();
        QCOMPARE(log.count(label + QStringLiteral(" - DLL Function")), 1);
        // The log uses "\r\n" line ends, so both the number line and the description must end with
        // them to count as whole lines.
        QVERIFY(log.contains(QStringLiteral("Error: %1\r\n").arg(number)));
        QVERIFY(log.contains(description + QStringLiteral("\r\n")));
    }

    // Held in an optional so that init can build a new fixture and cleanup can destroy it around
    // every test function and data row.
    std::optional<testsupport::StoreFixture> m_fixture;
};

// Builds main() around a non-GUI application object. The .moc include follows because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestStoredValues)
#include "test_stored_values.moc"
