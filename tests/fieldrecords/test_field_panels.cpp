// What the panels of both field application forms share: their captions, tooltips and
// names, the checks before a save, the numbers they accept and refuse, the keyboard's way
// through a panel, and the stored date a picker gives back.
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest>
#include <cmath>
#include <functional>

#include "tests/fieldrecords/FieldRecordsFixture.h"
#include "tests/support/FormDriver.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/StoredValues.h"
#include "windowkit/Dates.h"

using namespace fieldtests;
using testsupport::ScriptedMessages;

Q_DECLARE_METATYPE(fieldrecords::Form)
Q_DECLARE_METATYPE(fieldrecords::Kind)

namespace {

// The checks of a panel in field order; each one's step makes it pass.
enum Check {
    // The enumerators run in the order a save makes its checks, and each value does two jobs: it
    // indexes kExpected, and it bounds the loop that passes every earlier check. Reordering them
    // here without reordering kExpected and pass() would pair checks with the wrong messages and
    // steps.
    FieldName,
    Type,
    Number,
    Manufacturer,
    Supplier,
    // Each field with a number has a Missing and an Invalid check. The Missing step in pass()
    // leaves text that is present but is no number, so the Invalid check of the same field is the
    // one that fails next.
    QuantityMissing,
    QuantityInvalid,
    // Met by choosing a unit in the panel's first group of unit buttons.
    QuantityUnit,
    CostMissing,
    CostInvalid,
    Crop,
    Applicator,
    RateMissing,
    RateInvalid,
    // The seeding panel has no rate unit group, so its message for this check is null and no data
    // row is made for it.
    RateUnit,
    AcresMissing,
    AcresInvalid,
    // The last check. An empty date never fails it, so the test sets tomorrow's date to make it
    // fail.
    Date,
    // The number of checks. It sizes kExpected, bounds the data loop, and is a no-op case in
    // pass().
    kChecks
};

// One check's expected outcome on both forms. Each entry of kExpected matches the Check of the
// same index.
struct Expected {
    // Printed into the data row name after the check's number.
    const char* name;
    // Filled with kindName, it gives the name the focus must land on after a failed save, such as
    // "txtSeed(0)" for the seeding field name.
    const char* focus;  // %1: the kind's name
    // Messages of the seeding, chemical and fertilizer panels; null: no such check.
    std::array<const char*, 3> add;
    // Kept apart from add because the edit form's wording differs for some checks. For quantity
    // invalid, for example, it has "amount" where the add form has none.
    std::array<const char*, 3> edit;
};

// Typed from the forms' tables of checks, blanks and typos included.
const std::array<Expected, kChecks> kExpected{{
    {"field name missing",
     "txt%1(0)",
     {"Field Name is missing! ", "Field Name is missing! ", "Field Name is missing! "},
     {"Field Name is missing! ", "Field Name is missing! ", "Field Name is missing! "}},
    {"type missing",
     "cbo%1(0)",
     {"Seed Type is missing! ", "Chemical Type is missing! ", "Fertilizer Type is missing! "},
     {"Seed Type is missing! ", "Chemical Type is missing! ", "Fertilizer Type is missing! "}},
    {"number missing",
     "txt%1(1)",
     {"Seed Number is missing! ", "Chemical Number is missing! ",
      "Ferterlizer Number is missing! "},
     {"Seed Number is missing! ", "Chemical Number is missing! ",
      "Ferterlizer Number is missing! "}},
    {"manufacturer missing",
     "txt%1(2)",
     {"Manufacturer name is missing! ", "Manufacturer name is missing! ",
      "Manufacturer name is missing! "},
     {"Manufacturer name is missing! ", "Manufacturer name is missing! ",
      "Manufacturer name is missing! "}},
    {"supplier missing",
     "cbo%1(2)",
     {"Supplier name is missing! ", "Supplier name is missing! ", "Supplier name is missing! "},
     {"Supplier name is missing! ", "Supplier name is missing! ", "Supplier name is missing! "}},
    {"quantity missing",
     "txt%1(3)",
     {"Quantity (Units) is missing! ", "Quantity (Units) is missing! ",
      "Quantity (Units) is missing! "},
     {"Quantity (Units) is missing! ", "Quantity (Units) is missing! ",
      "Quantity (Units) is missing! "}},
    {"quantity invalid",
     "txt%1(3)",
     {"Quantity (Units) contains invalid character(s)! ",
      "Quantity (Units) contains invalid character(s)! ",
      "Quantity (Units) contains invalid character(s)! "},
     {"Quantity (Units) amount contains invalid character(s)! ",
      "Quantity (Units) amount contains invalid character(s)! ",
      "Quantity (Units) amount contains invalid character(s)! "}},
    {"quantity unit",
     "txt%1(3)",
     {"Select Seed Units Type (Pounds or Tons)! ",
      "Select Chemical Units (Pints - Quarts - Gallons)! ",
      "Select Ferterlizer Units Type (Pounds or Tons)! "},
     {"Select Seed Units) Type (Pounds or Tons)! ",
      "Select Chemical Units Type (Pints - Quarts - Gallons)! ",
      "Select Ferterlizer Units Type (Pounds or Tons)! "}},
    {"cost missing",
     "txt%1(4)",
     {"Seed Cost is missing! ", "Chemical Cost is missing! ", "Ferterlizer Cost is missing! "},
     {"Seed Cost is missing! ", "Chemical Cost is missing! ", "Ferterlizer Cost is missing! "}},
    {"cost invalid",
     "txt%1(4)",
     {"Cost amount contains invalid character(s)! ", "Cost amount contains invalid character(s)! ",
      "Cost amount contains invalid character(s)! "},
     {"Cost amount contains invalid character(s)! ", "Cost amount contains invalid character(s)! ",
      "Cost amount contains invalid character(s)! "}},
    {"crop missing",
     "cbo%1(1)",
     {"Crop Type is missing! ", "Crop Type is missing! ", "Crop Type is missing! "},
     {"Crop Type is missing! ", "Crop Type is missing! ", "Crop Type is missing! "}},
    {"applicator missing",
     "txt%1(5)",
     {"Applicator Type is missing! ", "Applicator Type is missing! ",
      "Applicator Type is missing! "},
     {"Applicator Type is missing! ", "Applicator Type is missing! ",
      "Applicator Type is missing! "}},
    {"rate missing",
     "txt%1(6)",
     {"Units Per Acre is missing! ", "Units Per Acre is missing! ", "Units Per Acre is missing! "},
     {"Units Per Acre is missing! ", "Units Per Acre is missing! ", "Units Per Acre is missing! "}},
    {"rate invalid",
     "txt%1(6)",
     {"Units Per Acre amount contains invalid character(s)! ",
      "Units Per Acre amount contains invalid character(s)! ",
      "Units Per Acre amount contains invalid character(s)! "},
     {"Units Per Acre amount contains invalid character(s)! ",
      "Units Per Acre amount contains invalid character(s)! ",
      "Units Per Acre amount contains invalid character(s)! "}},
    {"rate unit",
     "txt%1(6)",
     {nullptr, "Select Units Per Acre Type (Pints - Quarts - Gallons)! ",
      "Select Units Per Acre Type (Pounds or Tons)! "},
     {nullptr, "Select Units Per Acre Type (Pints - Quarts - Gallons)! ",
      "Select Units Per Acre Type (Pounds or Tons)! "}},
    {"acres missing",
     "txt%1(7)",
     {"Acres planted is missing! ", "Acres Covered is missing! ", "Acres Covered is missing! "},
     {"Acres Planted is missing! ", "Acres Covered is missing! ", "Acres Covered is missing! "}},
    {"acres invalid",
     "txt%1(7)",
     {"Acres Planted amount contains invalid character(s)! ",
      "Acres Covered amount contains invalid character(s)! ",
      "Acres Covered amount contains invalid character(s)! "},
     {"Acres Planted amount contains invalid character(s)! ",
      "Acres Covered amount contains invalid character(s)! ",
      "Acres Covered amount contains invalid character(s)! "}},
    {"date later than today",
     "dat%1",
     {"Planted On Date is later than current date! ",
      "Applied On Date is later than current date! ",
      "Applied On Date is later than current date! "},
     {"Planted On Date is later than current date! ",
      "Applied On Date is later than current date! ",
      "Applied On Date is later than current date! "}},
}};

// What makes check `check` pass; the step before an "invalid" check leaves text that is
// there but no number, so that check fails next.
void pass(const FormFixture& f, Kind kind, Check check) {
    // Text steps set text directly, not by typing, so they meet no typing limit. For an Invalid
    // check, the Missing step before it has left a value such as "12a", "12,34x", "1/2" or "4O" in
    // the box, and only this check's own step turns it into a number.
    switch (check) {
        case FieldName:
            // The same text expectNothingStored requires of the stored record's field name, and
            // checksInFieldOrder requires of the box after a refused save.
            f.txt(kind, 0)->setText(QStringLiteral("North 40"));
            break;
        case Type:
            f.cbo(kind, 0)->setEditText(QStringLiteral("Hybrid"));
            break;
        case Number:
            f.txt(kind, 1)->setText(QStringLiteral("P1197"));
            break;
        case Manufacturer:
            f.txt(kind, 2)->setText(QStringLiteral("Pioneer"));
            break;
        case Supplier:
            f.cbo(kind, 2)->setEditText(QStringLiteral("Prairie Co-op"));
            break;
        case QuantityMissing:
            f.txt(kind, 3)->setText(QStringLiteral("12a"));
            break;
        case QuantityInvalid:
            f.txt(kind, 3)->setText(QStringLiteral("12"));
            break;
        case QuantityUnit:
            // One choice in the quantity unit group is enough for the unit check.
            f.opt(kind, 0)->setChecked(true);
            break;
        case CostMissing:
            f.txt(kind, 4)->setText(QStringLiteral("12,34x"));
            break;
        case CostInvalid:
            // Written with en_US grouping, which initTestCase and cleanup keep as the default
            // locale.
            f.txt(kind, 4)->setText(QStringLiteral("1,234.50"));
            break;
        case Crop:
            f.cbo(kind, 1)->setEditText(QStringLiteral("Corn"));
            break;
        case Applicator:
            f.txt(kind, 5)->setText(QStringLiteral("Planter"));
            break;
        case RateMissing:
            f.txt(kind, 6)->setText(QStringLiteral("1/2"));
            break;
        case RateInvalid:
            f.txt(kind, 6)->setText(QStringLiteral("12.25"));
            break;
        case RateUnit:
            // There is no rate group on the seeding panel, so nothing is done for Kind::Seed.
            if (kind != Kind::Seed) f.optRate(kind, 1)->setChecked(true);
            break;
        case AcresMissing:
            f.txt(kind, 7)->setText(QStringLiteral("4O"));
            break;
        case AcresInvalid:
            f.txt(kind, 7)->setText(QStringLiteral("40"));
            break;
        case Date:
            // Today is not later than today, so the date check passes.
            f.dat(kind)->setDate(QDate::currentDate());
            break;
        // Not a real check. It only keeps the switch over every enumerator.
        case kChecks:
            break;
    }
}

// Only the data row names use it, as their first word.
const char* formName(Form form) { return form == Form::Add ? "add" : "edit"; }

// Opens `form` ready for a save of `kind`: on the edit form a stored record is selected
// and its fields then emptied.
bool openForSave(FormFixture& f, Form form, Kind kind) {
    // The edit form can only save a selected record, so one is stored under the kind's first key
    // before the form opens.
    if (form == Form::Edit) storeRecord(f.folder(), kind, key(kind, 1));
    if (!f.open(form)) return false;
    if (form == Form::Add) return true;
    if (!f.clickRow(kind, key(kind, 1))) return false;
    // Emptying the fields makes the first check fail on the edit form as it does on a fresh add
    // form, so the same walk through pass() serves both forms.
    f.blank(kind);
    return true;
}

// Nothing stored: no record on the add form, the record unchanged on the edit form.
void expectNothingStored(const FormFixture& f, Form form, Kind kind) {
    // The add form has no record to compare, so "nothing stored" means an empty table.
    if (form == Form::Add) {
        QCOMPARE(f.folder().count(table(kind)), 0);
        return;
    }
    const QVariantMap stored = storedRecord(f.folder(), kind, key(kind, 1));
    // A ModDate that is still null, together with the field name the record was stored with, shows
    // that the refused save did not rewrite the record.
    QVERIFY(stored.value(QStringLiteral("ModDate")).isNull());
    QCOMPARE(stored.value(QStringLiteral("FieldName")).toString(), QStringLiteral("North 40"));
}

}  // namespace

// Every case builds its own FormFixture and, where it opens a form, opens a fresh one, so no
// widget state carries from one row to the next. Only the default locale is shared, and cleanup
// resets it.
class PanelsTest : public QObject {
    Q_OBJECT
  private slots:
    // checksInFieldOrder expects this same name as the title of the save's error box.
    void initTestCase() {
        QCoreApplication::setApplicationName(QStringLiteral("Furrowmark"));
        // Number and date texts in the cases are written for en_US. Cases that need another locale
        // set it themselves.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    // A case that sets its own locale leaves en_US for the next.
    void cleanup() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // Each field's tooltip, the caption that names it (and a screen reader reads), and
    // the caption's own tooltip, which only the add form shows.
    void captionsAndTooltips_data() {
        QTest::addColumn<Form>("form");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("tooltip");
        QTest::addColumn<QString>("caption");  // empty: none
        QTest::addColumn<QString>("captionTip");
        // Makes a row named after the form and the control, such as "add txtSeed(0)". The four
        // texts are read as Latin-1, and an empty text means none expected.
        const auto row = [](Form form, const char* control, const char* tooltip,
                            const char* caption, const char* captionTip) {
            QTest::addRow("%s %s", formName(form), control)
                << form << QString::fromLatin1(control) << QString::fromLatin1(tooltip)
                << QString::fromLatin1(caption) << QString::fromLatin1(captionTip);
        };
        // Short names, so that each row stays on one or two lines.
        const Form add = Form::Add;
        const Form edit = Form::Edit;
        row(add, "txtSeed(0)", " Name or location of this field ", "Field Name",
            " Name or location of this field ");
        row(add, "cboSeed(0)", " Select seed type from list ", "Seed Type",
            " Select seed type from list ");
        // The caption exists, but its own tooltip is expected to be empty.
        row(add, "cboChem(0)", " Select chemical type from list ", "Chem Type", "");
        row(add, "cboFert(0)", " Select fertilizer type from list ", "Fertilizer Type", "");
        row(add, "txtSeed(1)", " Enter manufacturer's seed number or a seed ID ", "Seed Number",
            "Manufacturer's seed number or a seed ID ");
        row(add, "txtFert(1)",
            " Enter manufacturer's fertilizer number or a fertilizer ID  (Example: 10-34-0) ",
            "Fert Number", "Manufacturer's fertilizer number or a fertilizer ID ");
        row(add, "txtSeed(2)", "Croplan, Dekalb, Asgrow, Mycogen, etc. ", "Manufacturer",
            " Manufacturer or Brand name of seed ");
        row(add, "txtChem(2)", " Manufacturer or Brand name of chemical ", "Manufacturer",
            " Manufacturer or Brand name of chemical ");
        // An empty tooltip column means the control must have no tooltip at all.
        row(add, "cboFert(2)", "", "Supplier", "");
        row(add, "txtSeed(3)", " Quantity actuallu in pounds or tons ", "Quantity (Units)", "");
        row(add, "txtChem(3)", " Quantity actualy used in pints or quarts or gallons ",
            "Quantity (Units)", "");
        row(add, "txtFert(3)", " Quantity in pounds ", "Quantity (Units)", "");
        row(add, "txtSeed(4)", " Cost per pound or ton ", "Cost", "");
        row(add, "txtChem(4)", " Cost per pint or quart or gallon ", "Cost", "");
        row(add, "cboSeed(1)", " Select Crop Type from list ", "Crop Type",
            " Select Crop type from list ");
        row(add, "cboChem(1)", " Select Crop Type from list ", "Crop Type", "");
        row(add, "txtSeed(5)", " Arial or mechanical planter ", "Applicator Type",
            " Arial or mechanical planter ");
        row(add, "txtFert(5)", " Arial or mechanical sprayer/distributor ", "Applicator Type",
            " Arial or mechanical sprayer/distributor ");
        row(add, "txtSeed(6)", "", "Units Per Acre", "");
        row(add, "txtChem(6)", " Quantity of Pints/Quarts/Gallons per acre ", "Units Per Acre", "");
        row(add, "txtSeed(7)", " Acres planted with above quantity ", "Acres Planted", "");
        row(add, "txtChem(7)", " Acres covered with above quantity ", "Acres Covered", "");
        row(add, "datSeed", "", "Planted On", "");
        row(add, "datFert", "", "Applied On", "");
        row(add, "rtChem", " Miscellaneous notes - 250 characters max! ", "Notes", "");
        // With the caption empty, the case ends after comparing the tooltip, so no buddy label is
        // looked for.
        row(add, "optSeed(1)", "", "", "");
        row(add, "optChem(1)", " Quarts ", "", "");
        row(add, "optChemRate(2)", " Gallons ", "", "");
        row(add, "cmdSaveSeed", " Save all data entered on this form ", "", "");
        row(add, "cmdClearChem", " Clear all fileds on this form ", "", "");
        row(add, "cmdSaveFert", "", "", "");
        row(add, "cmdClearFert", "", "", "");
        // Every edit row has an empty caption tooltip, since only the add form gives captions a
        // tooltip.
        row(edit, "txtSeed(0)", " Name or location of this field ", "Field Name", "");
        row(edit, "cboSeed(0)", " Select seed type from list ", "Seed Type", "");
        row(edit, "txtSeed(2)", "Croplan, Dekalb, Asgrow, Mycogen, etc. ", "Manufacturer", "");
        row(edit, "txtSeed(3)", " Quantity used in pounds or tons ", "Quantity (Units)", "");
        row(edit, "txtChem(3)", " Quantity used in pints or quarts or gallons ", "Quantity (Units)",
            "");
        row(edit, "txtFert(3)", " Quantity used in pounds or tons ", "Quantity (Units)", "");
        row(edit, "txtChem(6)", " Quantity of Pints/Quarts/Gallons per acre ", "Units Per Acre",
            "");
        row(edit, "txtFert(7)", " Acres covered with above quantity ", "Acres Covered", "");
        row(edit, "datSeed", "", "Applied On", "");
        row(edit, "rtFert", " Miscellaneous notes - 250 characters max! ", "Notes", "");
        row(edit, "optFertRate(0)", "", "", "");
        row(edit, "cmdSaveSeed", "", "", "");
        row(edit, "cmdDeleteChem", "", "", "");
    }
    // Controls are found by their object names. For an array member the name includes the index in
    // parentheses.
    void captionsAndTooltips() {
        QFETCH(Form, form);
        QFETCH(QString, control);
        QFETCH(QString, tooltip);
        QFETCH(QString, caption);
        QFETCH(QString, captionTip);
        FormFixture f;
        QVERIFY(f.isValid());
        QVERIFY(f.open(form));
        auto* widget = f.control<QWidget>(control);
        QCOMPARE(widget->toolTip(), tooltip);
        // A control named by no caption is only checked for its tooltip.
        if (caption.isEmpty()) return;
        QLabel* label = nullptr;
        // The caption is the label whose buddy is the control. If several labels point to it, the
        // last one found is the one compared.
        for (QLabel* candidate : f.form()->findChildren<QLabel*>())
            if (candidate->buddy() == widget) label = candidate;
        QVERIFY(label);
        QCOMPARE(label->text(), caption);
        QCOMPARE(label->toolTip(), captionTip);
        // The accessible name has to be the caption itself, so a screen reader reads the same
        // words the user sees.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Name), caption);
    }

    // The panels' fixed words: titles, unit captions, buttons.
    void panelWords_data() {
        // Each entry is "name=text". The name ends at the first '='.
        QTest::addColumn<Form>("form");
        QTest::addColumn<QStringList>("words");  // name=text
        // The unit buttons of both groups, the one fixed unit label and the shared buttons, on the
        // add form.
        QTest::newRow("add") << Form::Add
                             << QStringList{"optSeed(0)=Pounds",     "optSeed(1)=Tons",
                                            "optChem(0)=Pts",        "optChem(1)=Qts",
                                            "optChem(2)=Gals",       "optChemRate(0)=Pts",
                                            "optChemRate(1)=Qts",    "optChemRate(2)=Gals",
                                            "optFert(0)=Pounds",     "optFert(1)=Tons",
                                            "optFertRate(0)=Pounds", "optFertRate(1)=Tons",
                                            "Label22=Pounds",        "cmdSaveSeed=&Save",
                                            "cmdClearChem=&Clear",   "cmdExit=Close This Page"};
        // On the edit form, a label whose text itself holds " = " is included, to show that only
        // the first '=' separates name from text.
        QTest::newRow("edit") << Form::Edit
                              << QStringList{
                                     "Label22=Pounds",          "cmdSaveFert=&Save",
                                     "cmdClearFert=&Clear",     "cmdDeleteFert=&Delete",
                                     "cmdExit=Close This Page", "Label12=UPA = Units Per Acre",
                                     "optFertRate(1)=Tons"};
    }
    // Each word is rebuilt from the control's name and its current text and compared whole. For
    // "Label12=UPA = Units Per Acre", the name is "Label12" and the label must read "UPA = Units
    // Per Acre".
    void panelWords() {
        QFETCH(Form, form);
        QFETCH(QStringList, words);
        FormFixture f;
        QVERIFY(f.isValid());
        QVERIFY(f.open(form));
        for (const QString& word : words) {
            // section(0, 0) keeps only what comes before the first '='. Any later '=' stays part
            // of the expected text.
            const QString name = word.section(QLatin1Char('='), 0, 0);
            auto* widget = f.control<QWidget>(name);
            QString text;
            // Only buttons and labels have a text here. Any other widget leaves the text empty,
            // and the comparison then fails.
            if (auto* button = qobject_cast<QAbstractButton*>(widget))
                text = button->text();
            else if (auto* label = qobject_cast<QLabel*>(widget))
                text = label->text();
            QCOMPARE(name + QLatin1Char('=') + text, word);
        }
        // Panel titles are the boxed labels that show on the form. Sorting them makes the
        // comparison independent of the order findChildren returns.
        QStringList titles;
        for (QLabel* label : f.form()->findChildren<QLabel*>())
            if (label->frameShape() == QFrame::Box && label->isVisibleTo(f.form()))
                titles << label->text();
        titles.sort();
        QCOMPARE(titles, (QStringList{"Chemicals", "Fertilizer", "Seeding / Planting Record"}));
        // Each frame has to exist by name. control<QFrame> returning null fails the case.
        for (const char* frame : {"fraSeed", "fraChem", "fraFert", "chemFrame", "fertFrame"})
            QVERIFY(f.control<QFrame>(QString::fromLatin1(frame)));
    }

    // Every check of every panel on both forms, in field order: with each check before
    // it passing, a save reports this one alone, moves the focus to its field and stores
    // nothing; what was entered stays.
    void checksInFieldOrder_data() {
        // One row per form, kind and check, with the message and the focus name already filled in
        // for that kind.
        QTest::addColumn<Form>("form");
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<int>("check");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        for (Form form : {Form::Add, Form::Edit}) {
            for (Kind kind : fieldrecords::kKinds) {
                // The kind is used as an index into the arrays of three messages, whose entries
                // run seeding, chemical, fertilizer.
                const auto k = static_cast<std::size_t>(kind);
                for (int check = 0; check < kChecks; ++check) {
                    const Expected& expected = kExpected[static_cast<std::size_t>(check)];
                    const char* message = form == Form::Add ? expected.add[k] : expected.edit[k];
                    // A null message is a check the panel does not have. Only the seeding rate
                    // unit is null, so each form gets 17 seeding rows and 18 for each of the other
                    // two kinds, 106 rows in all.
                    if (!message) continue;
                    // check + 1 printed with %02d gives "01" to "18", so the row names sort in
                    // field order. An example is "edit Chem 08 quantity unit".
                    QTest::addRow("%s %s %02d %s", formName(form), qPrintable(kindName(kind)),
                                  check + 1, expected.name)
                        << form << kind << check << QString::fromLatin1(message)
                        << QString::fromLatin1(expected.focus).arg(kindName(kind));
                }
            }
        }
    }
    void checksInFieldOrder() {
        QFETCH(Form, form);
        QFETCH(Kind, kind);
        QFETCH(int, check);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        FormFixture f;
        QVERIFY(f.isValid());
        ScriptedMessages messages;
        QVERIFY(openForSave(f, form, kind));
        // Every earlier check is made to pass. This check's field still holds what openForSave or
        // the earlier Missing step left in it, so this check is the first to fail.
        for (int before = 0; before < check; ++before) pass(f, kind, static_cast<Check>(before));
        // The date check fails only for a day later than today, so tomorrow's date is set. Every
        // earlier field already passes.
        if (check == Date) f.dat(kind)->setDate(QDate::currentDate().addDays(1));
        // Focus starts in the applicator box, so the focus comparison after the save shows where
        // the failed check moved it.
        f.txt(kind, 5)->setFocus();

        f.click(f.button("cmdSave", kind));
        // Exactly one message: the failing check reports alone, and no later check or save runs
        // after it.
        QCOMPARE(messages.texts(), QStringList{message});
        const ui::Message& box = messages.shown().first();
        // Any failed check shows a critical box with only OK, titled with the application name set
        // in initTestCase.
        QCOMPARE(box.icon, ui::Icon::Critical);
        QCOMPARE(box.buttons, ui::Buttons::Ok);
        QCOMPARE(box.title, QStringLiteral("Furrowmark"));
        QCOMPARE(f.focusName(), focus);
        // A failed save must not leave a busy cursor on the form.
        QCOMPARE(f.form()->cursor().shape(), Qt::ArrowCursor);
        expectNothingStored(f, form, kind);
        // The field name holds "North 40" only once pass() has run for FieldName, which is every
        // check after the first.
        if (check > FieldName) QCOMPARE(f.txt(kind, 0)->text(), QStringLiteral("North 40"));
        // On the edit form, the selected record's ID stays shown after a refused save, so the next
        // save still targets it.
        if (form == Form::Edit) QVERIFY(!f.lblID(kind)->text().isEmpty());

        // With this check passing too, the next one (or the save) comes.
        pass(f, kind, static_cast<Check>(check));
        // Only the messages of the second save are looked at.
        messages.clear();
        f.click(f.button("cmdSave", kind));
        // The second save may stop at a later check or go on to save. Either way, this check's
        // message must not appear again.
        QVERIFY(!messages.texts().contains(message));
    }

    // Blanks alone are missing: a text box is trimmed to nothing, and a combo box of
    // blanks counts as empty although the save does not trim it.
    void blanksAreMissing_data() {
        // Each row fills the panel validly and then puts three blanks in the one field its focus
        // name names.
        QTest::addColumn<Form>("form");
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // The rows cover both forms, all three kinds, text boxes and combo boxes.
        QTest::newRow("add, field name of blanks")
            << Form::Add << Kind::Seed << "Field Name is missing! "
            << "txtSeed(0)";
        QTest::newRow("add, type of blanks")
            << Form::Add << Kind::Chem << "Chemical Type is missing! "
            << "cboChem(0)";
        QTest::newRow("add, supplier of blanks")
            << Form::Add << Kind::Fert << "Supplier name is missing! "
            << "cboFert(2)";
        QTest::newRow("edit, crop of blanks")
            << Form::Edit << Kind::Seed << "Crop Type is missing! "
            << "cboSeed(1)";
        QTest::newRow("edit, applicator of blanks")
            << Form::Edit << Kind::Fert << "Applicator Type is missing! "
            << "txtFert(5)";
    }
    void blanksAreMissing() {
        QFETCH(Form, form);
        QFETCH(Kind, kind);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        FormFixture f;
        QVERIFY(f.isValid());
        ScriptedMessages messages;
        QVERIFY(openForSave(f, form, kind));
        // Every check passes first, so the blanks are the only thing the save can refuse.
        f.fillValid(kind);
        const QString blanks = QStringLiteral("   ");
        // The box index is the character just before the closing parenthesis. In "cboFert(2)" it
        // is '2'. This reads a single digit only, which every row here has.
        if (focus.startsWith(QLatin1String("cbo")))
            f.cbo(kind, focus.at(focus.size() - 2).digitValue())->setEditText(blanks);
        else
            f.txt(kind, focus.at(focus.size() - 2).digitValue())->setText(blanks);

        f.click(f.button("cmdSave", kind));
        QCOMPARE(messages.texts(), QStringList{message});
        QCOMPARE(f.focusName(), focus);
        expectNothingStored(f, form, kind);
    }

    // One parser serves the check and the save: a number that does not fit its field, or
    // is no finite number at all, is refused with that field's own message and focus
    // instead of being stored as another value.
    void numbersThatDoNotFitAreRefused_data() {
        // Each row types one text into one box of the chemical panel and expects that box's own
        // message.
        QTest::addColumn<Form>("form");
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // The add and edit forms word the quantity message differently. The other boxes share one
        // message on both forms.
        const QString quantity = QStringLiteral("Quantity (Units) contains invalid character(s)! ");
        const QString quantityEdit =
            QStringLiteral("Quantity (Units) amount contains invalid character(s)! ");
        const QString cost = QStringLiteral("Cost amount contains invalid character(s)! ");
        const QString rate =
            QStringLiteral("Units Per Acre amount contains invalid character(s)! ");
        // "Acres Covered" is the chemical panel's wording, and every row runs on that panel.
        const QString acres =
            QStringLiteral("Acres Covered amount contains invalid character(s)! ");
        // Every text fits its box's typing limit (quantity 5, cost 10, rate 6, acres 5), so it
        // arrives whole, as the comparison after typing confirms.
        QTest::newRow("quantity beyond 32 bits") << Form::Add << 3 << "9e99" << quantity;
        // 3e9 is 3,000,000,000, just above the 32-bit signed maximum of 2,147,483,647.
        QTest::newRow("quantity just beyond 32 bits") << Form::Add << 3 << "3e9" << quantity;
        // 1e400 is beyond any double, so it parses to no finite number.
        QTest::newRow("quantity infinite") << Form::Add << 3 << "1e400" << quantity;
        QTest::newRow("negative quantity beyond 32 bits") << Form::Add << 3 << "-3e9" << quantity;
        QTest::newRow("cost inf") << Form::Add << 4 << "inf" << cost;
        QTest::newRow("cost nan") << Form::Add << 4 << "nan" << cost;
        QTest::newRow("cost beyond the cent") << Form::Add << 4 << "1e300" << cost;
        QTest::newRow("rate beyond the cent") << Form::Add << 6 << "-1e16" << rate;
        QTest::newRow("rate infinite") << Form::Add << 6 << "-inf" << rate;
        QTest::newRow("acres beyond 32 bits") << Form::Add << 7 << "3e9" << acres;
        QTest::newRow("edit, quantity beyond 32 bits") << Form::Edit << 3 << "9e99" << quantityEdit;
        QTest::newRow("edit, cost nan") << Form::Edit << 4 << "nan" << cost;
        QTest::newRow("edit, rate beyond the cent") << Form::Edit << 6 << "1e300" << rate;
        QTest::newRow("edit, acres beyond 32 bits") << Form::Edit << 7 << "-9e9" << acres;
    }
    void numbersThatDoNotFitAreRefused() {
        QFETCH(Form, form);
        QFETCH(int, box);
        QFETCH(QString, text);
        QFETCH(QString, message);
        FormFixture f;
        QVERIFY(f.isValid());
        ScriptedMessages messages;
        // The chemical panel is used, since its rate box is the one a unit group belongs to.
        QVERIFY(openForSave(f, form, Kind::Chem));
        f.fillValid(Kind::Chem);
        f.type(f.txt(Kind::Chem, box), text);
        // Confirms that the typing limit did not cut the text before the save saw it.
        QCOMPARE(f.txt(Kind::Chem, box)->text(), text);

        f.click(f.button("cmdSave", Kind::Chem));
        QCOMPARE(messages.texts(), QStringList{message});
        // The focus lands on the refused box itself, named with its index.
        QCOMPARE(f.focusName(), QStringLiteral("txtChem(%1)").arg(box));
        expectNothingStored(f, form, Kind::Chem);
        // A refused save leaves the typed text in the box so it can be corrected.
        QCOMPARE(f.txt(Kind::Chem, box)->text(), text);
    }

    // Numbers as the user's locale writes them; whole numbers round half to even.
    void numbersAsStored_data() {
        // Each row types one number into one box of the fertilizer panel, names the column with %1
        // for the kind, and gives the value expected there.
        QTest::addColumn<Form>("form");
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("stored");
        // Rounding half to even: 12.5 goes down to 12 and 13.5 goes up to 14.
        QTest::newRow("12.5 to 12") << Form::Add << 3 << "12.5"
                                    << "%1Amount" << QVariant(12);
        QTest::newRow("13.5 to 14") << Form::Add << 3 << "13.5"
                                    << "%1Amount" << QVariant(14);
        // The same rule below zero: -2.5 rounds to -2, not to -3.
        QTest::newRow("-2.5 to -2") << Form::Add << 3 << "-2.5"
                                    << "%1Amount" << QVariant(-2);
        // Five digits, the quantity box's whole typing limit.
        QTest::newRow("largest quantity typed") << Form::Add << 3 << "99999"
                                                << "%1Amount" << QVariant(99999);
        QTest::newRow("acres grouped") << Form::Add << 7 << "1,000"
                                       << "AcresCovered" << QVariant(1000);
        // 2e9 is 2,000,000,000, which fits in 32 bits, unlike the refused 3e9.
        QTest::newRow("acres with exponent") << Form::Add << 7 << "2e9"
                                             << "AcresCovered" << QVariant(2000000000);
        QTest::newRow("cost grouped") << Form::Add << 4 << "1,234.5"
                                      << "%1Cost" << QVariant(1234.5);
        // Zero counts as a number that is present, not as a missing one.
        QTest::newRow("cost zero") << Form::Add << 4 << "0"
                                   << "%1Cost" << QVariant(0.0);
        QTest::newRow("rate negative") << Form::Add << 6 << "-3"
                                       << "RatePerAcre" << QVariant(-3.0);
        QTest::newRow("edit, 2.5 to 2") << Form::Edit << 3 << "2.5"
                                        << "%1Amount" << QVariant(2);
        QTest::newRow("edit, 3.5 to 4") << Form::Edit << 3 << "3.5"
                                        << "%1Amount" << QVariant(4);
        QTest::newRow("edit, acres 0.5 to 0") << Form::Edit << 7 << "0.5"
                                              << "AcresCovered" << QVariant(0);
        // The cost text is given the way the list shows a stored cost, with a grouping comma, and
        // it must parse back to the same value.
        QTest::newRow("edit, cost as the list shows it") << Form::Edit << 4 << "2,345.67"
                                                         << "%1Cost" << QVariant(2345.67);
    }
    void numbersAsStored() {
        QFETCH(Form, form);
        QFETCH(int, box);
        QFETCH(QString, text);
        QFETCH(QString, column);
        QFETCH(QVariant, stored);
        FormFixture f;
        QVERIFY(f.isValid());
        ScriptedMessages messages;
        // The fertilizer panel. On the edit form its record is stored under FID-1 and selected.
        QVERIFY(openForSave(f, form, Kind::Fert));
        f.fillValid(Kind::Fert);
        f.type(f.txt(Kind::Fert, box), text);

        f.click(f.button("cmdSave", Kind::Fert));
        // A successful save shows one question box and no error.
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.shown().first().icon, ui::Icon::Question);
        // The first record of an empty table, or the one stored and selected.
        const QVariant value = storedRecord(f.folder(), Kind::Fert, QStringLiteral("FID-1"))
                                   .value(fieldtests::column(Kind::Fert, column));
        // Double columns are compared as doubles and whole-number columns as integers, so a stored
        // 12 matches however the store hands it back.
        if (stored.typeId() == QMetaType::Double)
            QCOMPARE(value.toDouble(), stored.toDouble());
        else
            QCOMPARE(value.toLongLong(), stored.toLongLong());
    }

    // The four number boxes of a panel typed by hand, with a first group of zeros, the
    // keypad's decimal key or a lone comma: each stores what was meant (the whole numbers
    // rounded to even), or the first is refused with its message and nothing stored; never
    // a thousand times as much.
    void handTypedDecimalsAsMeant_data() { storedvalues::typedDecimalsTable(); }
    // The row's locale becomes the default before the form opens. cleanup restores en_US
    // afterwards.
    void handTypedDecimalsAsMeant() {
        QFETCH(QString, locale);
        QFETCH(QStringList, typed);
        QFETCH(std::optional<double>, meant);
        QLocale::setDefault(QLocale(locale));
        FormFixture f;
        QVERIFY(f.isValid());
        ScriptedMessages messages;
        QVERIFY(f.open(Form::Add));
        f.fillValid(Kind::Chem);
        // The same keys go into all four number boxes: quantity, cost, rate and acres.
        for (const int box : {3, 4, 6, 7})
            formdriver::typeWithKeypadDecimal(f.txt(Kind::Chem, box), typed);
        f.click(f.button("cmdSave", Kind::Chem));
        // With no meant value, the quantity box, the first of the four the save checks, is refused
        // and no record is stored.
        if (!meant) {
            QCOMPARE(messages.texts(),
                     QStringList{"Quantity (Units) contains invalid character(s)! "});
            QCOMPARE(f.folder().count(table(Kind::Chem)), 0);
            return;
        }
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.shown().first().icon, ui::Icon::Question);
        const QVariantMap stored = storedRecord(f.folder(), Kind::Chem, QStringLiteral("CID-1"));
        // nearbyint in the default rounding mode rounds halves to even, the same rule the
        // whole-number columns follow. A meant 2.5 gives 2, while cost and rate keep 2.5.
        const double whole = std::nearbyint(*meant);
        QCOMPARE(stored.value(QStringLiteral("ChemAmount")).toDouble(), whole);
        QCOMPARE(stored.value(QStringLiteral("ChemCost")).toDouble(), *meant);
        QCOMPARE(stored.value(QStringLiteral("RatePerAcre")).toDouble(), *meant);
        QCOMPARE(stored.value(QStringLiteral("AcresCovered")).toDouble(), whole);
    }

    // Whole numbers that another program stored as text in another locale's form (a decimal
    // comma, Arabic-Indic digits) are not refused when the record is saved unchanged: each
    // goes back as the nearest whole number, a half to the even one.
    void storedWholeNumbersOfAnotherLocaleSaveUnchanged_data() {
        // Each row stores the quantity and acres as text, the way another program would, and gives
        // the whole numbers expected after an unchanged save.
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("acres");
        QTest::addColumn<int>("storedQuantity");
        QTest::addColumn<int>("storedAcres");
        // Each stored text is tried under three default locales, so the result must not depend on
        // the user's locale.
        for (const char* locale : {"en_US", "ar_EG", "de_CH"}) {
            // "2,5" and "3,5" are halves, and they go to the even 2 and 4.
            QTest::addRow("decimal comma, %s", locale) << locale << "2,5"
                                                       << "3,5" << 2 << 4;
            QTest::addRow("Arabic-Indic digits, %s", locale) << locale << "\u0664\u0660"
                                                             << "\u0661\u066B\u0665" << 40 << 2;
        }
    }
    void storedWholeNumbersOfAnotherLocaleSaveUnchanged() {
        QFETCH(QString, locale);
        QFETCH(QString, quantity);
        QFETCH(QString, acres);
        // Set before the fixture and the form are built, so the form reads the stored texts under
        // this locale.
        QLocale::setDefault(QLocale(locale));
        FormFixture f;
        QVERIFY(f.isValid());
        ScriptedMessages messages;
        storeRecord(
            f.folder(), Kind::Seed, QStringLiteral("SID-1"),
            {{QStringLiteral("%1Amount"), quantity}, {QStringLiteral("AcresCovered"), acres}});
        QVERIFY(f.open(Form::Edit));
        QVERIFY(f.clickRow(Kind::Seed, QStringLiteral("SID-1")));
        // The boxes show the stored text itself, not a number reformatted in the current locale.
        QCOMPARE(f.txt(Kind::Seed, 3)->text(), quantity);
        QCOMPARE(f.txt(Kind::Seed, 7)->text(), acres);
        // The save's question box gets the scripted answer No. The stored whole numbers are still
        // checked afterwards.
        messages.answer(ui::Answer::No);
        f.click(f.button("cmdSave", Kind::Seed));
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.shown().first().icon, ui::Icon::Question);
        const QVariantMap stored = storedRecord(f.folder(), Kind::Seed, QStringLiteral("SID-1"));
        QTEST(stored.value(QStringLiteral("SeedAmount")).toInt(), "storedQuantity");
        QTEST(stored.value(QStringLiteral("AcresCovered")).toInt(), "storedAcres");
    }

    // Enter walks a panel's fields in row order, passing over the unit buttons, and ends
    // at the date picker, never leaving the panel.
    void enterKeyOrder_data() {
        // One row per form and kind.
        QTest::addColumn<Form>("form");
        QTest::addColumn<Kind>("kind");
        for (Form form : {Form::Add, Form::Edit})
            for (Kind kind : fieldrecords::kKinds)
                QTest::addRow("%s %s", formName(form), qPrintable(kindName(kind))) << form << kind;
    }
    void enterKeyOrder() {
        QFETCH(Form, form);
        QFETCH(Kind, kind);
        FormFixture f;
        QVERIFY(f.isValid());
        QVERIFY(f.open(form));
        f.txt(kind, 0)->setFocus();
        QStringList visited;
        // Twelve presses of Enter: eleven move through the fields, and one more shows that Enter
        // in the date picker stays there.
        for (int i = 0; i < 12; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            visited << f.focusName();
        }
        const QString k = kindName(kind);
        QStringList expected;
        for (const char* name :
             {"cbo%1(0)", "txt%1(1)", "txt%1(2)", "cbo%1(2)", "txt%1(3)", "txt%1(4)", "cbo%1(1)",
              "txt%1(5)", "txt%1(6)", "txt%1(7)", "dat%1", "dat%1"})
            expected << QString::fromLatin1(name).arg(k);
        // The two unit groups never appear among the fields visited.
        QCOMPARE(visited, expected);
        // Enter in a combo box moved on without adding its text to the list.
        QCOMPARE(f.cbo(kind, 1)->findText(QString()), -1);
    }

    // Reached by Enter or Tab, the date picker takes a date typed as it is written,
    // with or without leading zeros.
    void dateTypedFromTheKeyboard_data() {
        // Each row is reached by Enter or by Tab and types the date as written, with or without
        // leading zeros.
        QTest::addColumn<Form>("form");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("date");
        QTest::newRow("add, Enter, 5/1/2024")
            << Form::Add << int(Qt::Key_Return) << "5/1/2024" << QDate(2024, 5, 1);
        QTest::newRow("add, Enter, 05/01/2024")
            << Form::Add << int(Qt::Key_Return) << "05/01/2024" << QDate(2024, 5, 1);
        QTest::newRow("edit, Tab, 12/5/2024")
            << Form::Edit << int(Qt::Key_Tab) << "12/5/2024" << QDate(2024, 12, 5);
        QTest::newRow("edit, Enter, 1/31/2025")
            << Form::Edit << int(Qt::Key_Return) << "1/31/2025" << QDate(2025, 1, 31);
    }
    void dateTypedFromTheKeyboard() {
        QFETCH(Form, form);
        QFETCH(int, key);
        QFETCH(QString, typed);
        QFETCH(QDate, date);
        FormFixture f;
        QVERIFY(f.isValid());
        QVERIFY(f.open(form));
        f.txt(Kind::Chem, 7)->setFocus();
        // The acres box is the last field before the date picker, so one Enter or Tab must reach
        // the picker.
        QTest::keyClick(f.txt(Kind::Chem, 7), static_cast<Qt::Key>(key));
        QCOMPARE(f.focusName(), QStringLiteral("datChem"));
        QTest::keyClicks(QApplication::focusWidget(), typed);
        // Read as the user leaves it, or presses Enter in it.
        QCOMPARE(f.dat(Kind::Chem)->text(), typed);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(f.dat(Kind::Chem)->date(), date);
        // Once committed, the text is rewritten in the short form for that date, so "5/1/2024" and
        // "05/01/2024" end up the same.
        QCOMPARE(f.dat(Kind::Chem)->text(), dates::shortText(date));
    }

    // Tab walks panel by panel; a unit group is one stop at its first button, the
    // buttons come after the notes, "Close This Page" after the panels, the lists last.
    void tabOrder_data() {
        // The whole form's order is checked once for each form.
        QTest::addColumn<Form>("form");
        QTest::newRow("add") << Form::Add;
        QTest::newRow("edit") << Form::Edit;
    }
    void tabOrder() {
        QFETCH(Form, form);
        FormFixture f;
        QVERIFY(f.isValid());
        QVERIFY(f.open(form));
        QStringList expected;
        for (Kind kind : fieldrecords::kKinds) {
            // Each unit group is one Tab stop, named after its first button.
            QStringList names{"txt%1(0)", "cbo%1(0)", "txt%1(1)", "txt%1(2)",
                              "cbo%1(2)", "txt%1(3)", "opt%1(0)", "txt%1(4)",
                              "cbo%1(1)", "txt%1(5)", "txt%1(6)"};
            // Only the chemical and fertilizer panels have a rate unit group.
            if (kind != Kind::Seed) names << "opt%1Rate(0)";
            names << "txt%1(7)"
                  << "dat%1"
                  << "rt%1";
            // The add form puts Clear before Save. The edit form puts Save first and adds Delete.
            if (form == Form::Add)
                names << "cmdClear%1"
                      << "cmdSave%1";
            else
                names << "cmdSave%1"
                      << "cmdClear%1"
                      << "cmdDelete%1";
            for (const QString& name : names) expected << name.arg(kindName(kind));
        }
        // The lists come only on the edit form, after the close button.
        expected << "cmdExit";
        if (form == Form::Edit)
            expected << "lvSeed"
                     << "lvChem"
                     << "lvFert";

        f.txt(Kind::Seed, 0)->setFocus();
        // A new name is recorded only when the focus changes, because Tab inside a date picker
        // first moves through its sections. The loop stops once as many names as expected have
        // been seen, or after 200 presses.
        QStringList visited{f.focusName()};
        // A date picker takes Tab through its day, month and year first.
        for (int i = 0; i < 200 && visited.size() < expected.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            const QString now = f.focusName();
            if (now != visited.constLast()) visited << now;
        }
        QCOMPARE(visited, expected);
    }

    // The arrow keys choose within a unit group; the other group of the panel keeps its
    // choice.
    void unitsByKeyboard() {
        // Uses the chemical panel, which has both unit groups, on the add form.
        FormFixture f;
        QVERIFY(f.isValid());
        QVERIFY(f.open(Form::Add));
        // The rate group is given a choice first, so the test can show that the arrow keys in the
        // other group leave it alone.
        f.optRate(Kind::Chem, 2)->setChecked(true);
        // Focus is given as if by Tab, as a keyboard user would reach the group.
        f.opt(Kind::Chem, 0)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(f.opt(Kind::Chem, 0), Qt::Key_Space);
        QVERIFY(f.opt(Kind::Chem, 0)->isChecked());
        // The right arrow moves to the next button and checks it, and the group stays exclusive.
        QTest::keyClick(f.opt(Kind::Chem, 0), Qt::Key_Right);
        QVERIFY(f.opt(Kind::Chem, 1)->isChecked());
        QVERIFY(!f.opt(Kind::Chem, 0)->isChecked());
        QCOMPARE(f.focusName(), QStringLiteral("optChem(1)"));
        QVERIFY(f.optRate(Kind::Chem, 2)->isChecked());
    }

    // A focused button is pressed by Enter or Space; Enter in a field presses none.
    void buttonsByKeyboard() {
        // The edit form with no row clicked, so no chemical record is selected.
        FormFixture f;
        QVERIFY(f.isValid());
        ScriptedMessages messages;
        QVERIFY(f.open(Form::Edit));
        f.fillValid(Kind::Chem);
        f.txt(Kind::Chem, 7)->setFocus();
        // Enter in the acres box goes to the date picker. Enter in the picker must then press no
        // button, and so no save message appears.
        QTest::keyClick(f.txt(Kind::Chem, 7), Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(messages.texts(), QStringList());
        // A focused button pressed with Enter.
        f.button("cmdClear", Kind::Chem)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(f.button("cmdClear", Kind::Chem), Qt::Key_Return);
        QVERIFY(f.txt(Kind::Chem, 0)->text().isEmpty());
        // A focused button pressed with Space. Delete with no record selected only reports that.
        f.button("cmdDelete", Kind::Chem)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(f.button("cmdDelete", Kind::Chem), Qt::Key_Space);
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("No Chemical Record Selected! ")});
    }

    // After an edit of a panel's notes, a date typed and undone, or the calendar closed on
    // the day it opened on, leaves the stored date as it was, none and an empty one
    // included; a date typed and kept is stored.
    void dateShownAgainKeepsStoredValue_data() {
        // Each row gives the stored date value, how the date is changed and then undone or kept,
        // the text written, and the locale the row uses.
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<storedvalues::DateChange>("change");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<Kind>("kind");
        for (Kind kind : fieldrecords::kKinds)
            for (const storedvalues::DateShownAgain& date : storedvalues::datesShownAgain())
                QTest::newRow(qPrintable(kindName(kind) + QStringLiteral(": ") + date.name))
                    << date.stored << date.change << date.written << date.locale << kind;
    }
    // The row's values are fetched together through the helper rather than column by column.
    void dateShownAgainKeepsStoredValue() {
        QFETCH(Kind, kind);
        const storedvalues::DateShownAgain date = storedvalues::fetchedDateShownAgain();
        FormFixture f;
        QVERIFY(f.isValid());
        // The stored date value goes into the date column as it is, including none and an empty
        // value.
        storeRecord(f.folder(), kind, key(kind, 1), {{"AppDate", date.stored}});
        ScriptedMessages messages;
        storedvalues::expectDateShownAgainStored(
            f.folder(), messages, storedRow(kind, key(kind, 1)), rowClicked(f, kind, key(kind, 1)),
            "rt" + kindName(kind), "Notes", date);
    }

    // Typing stops at each box's limit; a notes box takes 254 characters typed or pasted.
    void typingLimits_data() {
        // Each row names a box, the form it is on, and its typing limit.
        QTest::addColumn<Form>("form");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("limit");
        QTest::newRow("field name") << Form::Add << "txtSeed(0)" << 35;
        QTest::newRow("number") << Form::Add << "txtChem(1)" << 35;
        QTest::newRow("manufacturer") << Form::Edit << "txtFert(2)" << 35;
        QTest::newRow("quantity") << Form::Add << "txtFert(3)" << 5;
        QTest::newRow("cost") << Form::Add << "txtSeed(4)" << 10;
        QTest::newRow("applicator") << Form::Edit << "txtChem(5)" << 35;
        QTest::newRow("units per acre") << Form::Add << "txtChem(6)" << 6;
        QTest::newRow("acres") << Form::Edit << "txtSeed(7)" << 5;
        QTest::newRow("notes") << Form::Add << "rtSeed" << 254;
        QTest::newRow("edit notes") << Form::Edit << "rtFert" << 254;
    }
    void typingLimits() {
        QFETCH(Form, form);
        QFETCH(QString, box);
        QFETCH(int, limit);
        FormFixture f;
        QVERIFY(f.isValid());
        QVERIFY(f.open(form));
        // One character more than the limit, so only a cut shows that the limit holds.
        const QString typed(limit + 1, QLatin1Char('7'));
        if (box.startsWith(QLatin1String("rt"))) {
            auto* notes = f.control<QTextEdit>(box);
            notes->setFocus();
            QTest::keyClicks(notes, typed);
            QCOMPARE(notes->toPlainText(), typed.left(limit));
            // A pasted text fills the room left and no more.
            notes->clear();
            QTest::keyClicks(notes, QStringLiteral("abc"));
            QGuiApplication::clipboard()->setText(QString(300, QLatin1Char('x')));
            notes->paste();
            QCOMPARE(notes->toPlainText().size(), limit);
            QVERIFY(notes->toPlainText().startsWith(QLatin1String("abcx")));
            return;
        }
        // Line edits are typed into through the fixture, and the text is cut to the limit.
        auto* edit = f.control<QLineEdit>(box);
        f.type(edit, typed);
        QCOMPARE(edit->text(), typed.left(limit));
    }
};

// Builds the application object the widgets need and runs every private slot of PanelsTest, with
// each data row of a slot run in turn.
QTEST_MAIN(PanelsTest)
#include "test_field_panels.moc"
