/*
 * Lets the tests drive the main window's seed, chemical and fertilizer forms and read and write
 * the kinds' tables directly. The fixture stores three suppliers, shows the main window, opens a
 * form through its menu action and finds each control by an object name built from a prefix, the
 * kind's name and, for arrays, an index. `storeRecord` puts a complete sample record under a key
 * and `storedRecord` reads it back, so a test can compare what a form saved. `rowClicked` packs
 * the opening of the edit form and the click on a row for the stored-values check.
 */
#include "tests/fieldrecords/FieldRecordsFixture.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextEdit>

#include "shell/frmMain.h"
#include "store/RecordLayouts.h"
#include "windowkit/modGlobal.h"

namespace fieldtests {
namespace {

// Array controls are named as "name(index)": "txtX" with 3 gives "txtX(3)".
QString arrayName(const QString& name, int index) {
    return QStringLiteral("%1(%2)").arg(name).arg(index);
}

// A complete record of each kind, column by pattern.
QVariantMap sampleRecord(Kind kind) {
    // Only the chemical kind takes the units "Gals" and "Qts"; the other two share "Tons" and
    // "Pounds". Keys holding %1 are completed with the kind's name by `column`.
    const bool chem = kind == Kind::Chem;
    return {
        {QStringLiteral("FieldName"), QStringLiteral("North 40")},
        {QStringLiteral("%1Type"), kind == Kind::Seed ? QStringLiteral("Hybrid")
                                   : chem             ? QStringLiteral("Roundup")
                                                      : QStringLiteral("Potash 0-0-60")},
        {QStringLiteral("%1Number"), QStringLiteral("P1197")},
        {QStringLiteral("Manufacturer"), QStringLiteral("Pioneer")},
        {QStringLiteral("Supplier"), QStringLiteral("Prairie Co-op")},
        {QStringLiteral("%1Amount"), 40},
        {QStringLiteral("%1AmountType"), chem ? QStringLiteral("Gals") : QStringLiteral("Tons")},
        {QStringLiteral("%1Cost"), 1234.56},
        {QStringLiteral("FieldCrop"), QStringLiteral("Corn")},
        {QStringLiteral("Applicator"), QStringLiteral("Planter")},
        {QStringLiteral("RatePerAcre"), 12.25},
        {QStringLiteral("RatePerAcreQty"), chem ? QStringLiteral("Qts") : QStringLiteral("Pounds")},
        {QStringLiteral("AcresCovered"), 160},
        {QStringLiteral("Notes"), QStringLiteral("Dry spring")},
        {QStringLiteral("AppDate"), QStringLiteral("2024-04-10")},
        {QStringLiteral("AddDate"), QStringLiteral("2024-04-10 08:00:00")},
    };
}

}  // namespace

QString kindName(Kind kind) { return fieldrecords::applicationKind(kind).name; }
QString table(Kind kind) { return QStringLiteral("tbl") + kindName(kind); }
QString keyColumn(Kind kind) { return kindName(kind) + QStringLiteral("ID"); }
// Only patterns holding %1 take the kind's name: "%1Cost" becomes the name followed by "Cost",
// while "FieldName" passes unchanged.
QString column(Kind kind, const QString& pattern) {
    return pattern.contains(QLatin1String("%1")) ? pattern.arg(kindName(kind)) : pattern;
}

FormFixture::FormFixture() {
    // A folder that could not be made leaves the fixture with no suppliers and no window.
    if (!m_folder.isValid()) return;
    modGlobal::setProgramEnd([] {});
    // The three in one statement: a connection and its commit cost more than the rows.
    m_folder.query(
        QStringLiteral("INSERT INTO tblSupplier (SupplierID, Supplier) "
                       "VALUES (?, ?), (?, ?), (?, ?);"),
        {QStringLiteral("S-1"), QStringLiteral("Prairie Co-op"), QStringLiteral("S-2"),
         QStringLiteral("Ag Partners"), QStringLiteral("S-3"), QStringLiteral("Midland Seed")});
    m_window = std::make_unique<frmMain>();
    m_window->show();
    m_window->activateWindow();
    // A window that never becomes active only warns; the test goes on.
    if (!QTest::qWaitForWindowActive(m_window.get())) qWarning("main window not active");
}

// The window goes first, in the destructor's body, before any member is destroyed.
FormFixture::~FormFixture() { m_window.reset(); }

// Each form is reached through its action, found by object name; null when the action or the form
// is not found. The events are processed so that the form has finished showing before the test
// uses its controls.
QWidget* FormFixture::open(Form form) {
    const bool add = form == Form::Add;
    auto* item = m_window->findChild<QAction*>(add ? QStringLiteral("mnuFileSeedChemicals")
                                                   : QStringLiteral("mnuUtilsEditSeedChemFert"));
    if (!item) return nullptr;
    item->trigger();
    m_form = m_window->findChild<QWidget*>(add ? QStringLiteral("frmAddSeedChem")
                                               : QStringLiteral("frmEditSeedChem"));
    if (m_form) QApplication::processEvents();
    return m_form;
}

// Indexes of the line edits: 0 field name, 1 number, 2 manufacturer, 3 quantity, 4 cost, 5
// applicator, 6 rate, 7 acres.
QLineEdit* FormFixture::txt(Kind kind, int index) const {
    return control<QLineEdit>(arrayName(QStringLiteral("txt") + kindName(kind), index));
}
QComboBox* FormFixture::cbo(Kind kind, int index) const {
    return control<QComboBox>(arrayName(QStringLiteral("cbo") + kindName(kind), index));
}
QAbstractButton* FormFixture::opt(Kind kind, int index) const {
    return control<QAbstractButton>(arrayName(QStringLiteral("opt") + kindName(kind), index));
}
QAbstractButton* FormFixture::optRate(Kind kind, int index) const {
    return control<QAbstractButton>(
        arrayName(QStringLiteral("opt") + kindName(kind) + QStringLiteral("Rate"), index));
}
QDateEdit* FormFixture::dat(Kind kind) const {
    return control<QDateEdit>(QStringLiteral("dat") + kindName(kind));
}
QTextEdit* FormFixture::rt(Kind kind) const {
    return control<QTextEdit>(QStringLiteral("rt") + kindName(kind));
}
QPushButton* FormFixture::button(const char* prefix, Kind kind) const {
    return control<QPushButton>(QString::fromLatin1(prefix) + kindName(kind));
}
QAbstractItemView* FormFixture::lv(Kind kind) const {
    return control<QAbstractItemView>(QStringLiteral("lv") + kindName(kind));
}
QLabel* FormFixture::lblID(Kind kind) const {
    return control<QLabel>(QStringLiteral("lblID") + kindName(kind));
}

// Walks up from the focused widget to the first one whose name has a control prefix, so focus in a
// combo's line edit or a list's viewport is told as the combo or the list; empty when none
// matches.
QString FormFixture::focusName() const {
    static const QRegularExpression named(QStringLiteral("^(txt|cbo|opt|dat|rt|cmd|lv)"));
    for (QWidget* widget = QApplication::focusWidget(); widget; widget = widget->parentWidget())
        if (named.match(widget->objectName()).hasMatch()) return widget->objectName();
    return {};
}

// Deletes by a key press and types key by key, so the box's key handling runs as it would for a
// user, which setText would skip.
void FormFixture::type(QLineEdit* box, const QString& text) const {
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

// Types into the combo's own line edit, so the combo must be editable.
void FormFixture::typeCombo(QComboBox* combo, const QString& text) const {
    type(combo->lineEdit(), text);
}

void FormFixture::click(QAbstractButton* button) const {
    QTest::mouseClick(button, Qt::LeftButton);
}

// A key that is missing, or stands in more than one row, gives -1, so a duplicate is never clicked
// as if it were the one.
int FormFixture::row(Kind kind, const QString& key) const {
    const QStringList keys = formdriver::keys(lv(kind));
    return keys.count(key) == 1 ? static_cast<int>(keys.indexOf(key)) : -1;
}

QStringList FormFixture::cells(Kind kind, const QString& key) const {
    const int place = row(kind, key);
    return place < 0 ? QStringList() : formdriver::cells(lv(kind), place);
}

bool FormFixture::clickRow(Kind kind, const QString& key) const {
    QAbstractItemView* list = lv(kind);
    const int place = row(kind, key);
    if (place < 0) return false;
    // Clicks the centre of the part of the row inside the viewport, so a row partly scrolled out
    // is still hit in view.
    const QRect shown = formdriver::rowRect(list, place).intersected(list->viewport()->rect());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, shown.center());
    return true;
}

// The same values as `sampleRecord`, typed as the form takes them: the cost with a thousands
// separator, and the second quantity unit chosen. The combos hold 0 type, 1 crop and 2 supplier;
// the seed kind has no rate units.
void FormFixture::fillValid(Kind kind) const {
    txt(kind, 0)->setText(QStringLiteral("North 40"));
    cbo(kind, 0)->setEditText(QStringLiteral("Hybrid"));
    txt(kind, 1)->setText(QStringLiteral("P1197"));
    txt(kind, 2)->setText(QStringLiteral("Pioneer"));
    cbo(kind, 2)->setEditText(QStringLiteral("Prairie Co-op"));
    txt(kind, 3)->setText(QStringLiteral("40"));
    opt(kind, 1)->setChecked(true);
    txt(kind, 4)->setText(QStringLiteral("1,234.56"));
    cbo(kind, 1)->setEditText(QStringLiteral("Corn"));
    txt(kind, 5)->setText(QStringLiteral("Planter"));
    txt(kind, 6)->setText(QStringLiteral("12.25"));
    if (kind != Kind::Seed) optRate(kind, 0)->setChecked(true);
    txt(kind, 7)->setText(QStringLiteral("160"));
    dat(kind)->setDate(QDate(2024, 4, 10));
    rt(kind)->setPlainText(QStringLiteral("Dry spring"));
}

void FormFixture::blank(Kind kind) const {
    for (int i = 0; i < 8; ++i) txt(kind, i)->clear();
    for (int i = 0; i < 3; ++i) cbo(kind, i)->setEditText({});
    rt(kind)->clear();
    QList<QAbstractButton*> units;
    for (int i = 0; i < (kind == Kind::Chem ? 3 : 2); ++i) {
        units << opt(kind, i);
        if (kind != Kind::Seed) units << optRate(kind, i);
    }
    for (QAbstractButton* unit : units) {
        QButtonGroup* group = unit->group();
        // An exclusive group does not let its checked button be unchecked, so exclusivity is
        // lifted for the one change and put back.
        group->setExclusive(false);
        unit->setChecked(false);
        group->setExclusive(true);
    }
}

void storeRecord(const testsupport::ProgramFolder& folder, Kind kind, const QString& key,
                 const QVariantMap& values) {
    QVariantMap record = sampleRecord(kind);
    // The given values replace the sample's; a key the sample lacks adds a column.
    for (auto it = values.cbegin(); it != values.cend(); ++it) record[it.key()] = it.value();
    QStringList columns{keyColumn(kind)};
    QVariantList bound{key};
    // The map is walked once for both lists, so each column stays paired with its bound value.
    for (auto it = record.cbegin(); it != record.cend(); ++it) {
        columns << column(kind, it.key());
        bound << it.value();
    }
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i) marks << QStringLiteral("?");
    folder.query(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3);")
            .arg(table(kind), columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
        bound);
}

// The whole row of the key, column by name; an empty map when no row has it.
QVariantMap storedRecord(const testsupport::ProgramFolder& folder, Kind kind, const QString& key) {
    db::ResultSet rows = folder.query(
        QStringLiteral("SELECT * FROM %1 WHERE %2 = ?;").arg(table(kind), keyColumn(kind)), {key});
    QVariantMap record;
    if (rows.isEmpty()) return record;
    for (const QString& name : rows.columns()) record[name] = rows.value(name);
    return record;
}

// The first letter of the kind's name, then "ID-" and the number: a name starting with S and 2
// give "SID-2".
QString key(Kind kind, int number) {
    return kindName(kind).left(1) + QStringLiteral("ID-%1").arg(number);
}

storedvalues::StoredRow storedRow(Kind kind, const QString& key) {
    return {table(kind), keyColumn(kind), key, "ModDate", "AppDate"};
}

// The lambda keeps `f` by reference, so the fixture must outlive the window description. It
// answers null when the form does not open or the row is not found; the rest names the date label,
// save button, success message, list and date column the check reads.
storedvalues::EditWindow rowClicked(FormFixture& f, Kind kind, const QString& key) {
    const auto clickTheRow = [&f, kind, key]() -> QWidget* {
        QWidget* form = f.open(Form::Edit);
        return form && f.clickRow(kind, key) ? form : nullptr;
    };
    const QString name = kindName(kind);
    return {clickTheRow,  "lblID" + name,
            "dat" + name, "cmdSave" + name,
            QString(),    "Record Updated Successfully",
            "lv" + name,  crop::ApplicationColumn::Date};
}

QStringList sortedColumn(const testsupport::ProgramFolder& folder, const QString& sql) {
    db::ResultSet rows = folder.query(sql);
    QStringList values;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) values << rows.valueAt(0).toString();
    // Compared without case, and stable, so values equal but for case keep the query's order, as a
    // list sorted the same way would show them.
    std::stable_sort(values.begin(), values.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    return values;
}

void keepScreenshot(QWidget* widget, const QString& name) {
    // Screenshots are kept only when the variable names a folder, which is created if need be.
    const QString folder = qEnvironmentVariable("FURROWMARK_KEEP_SCREENSHOTS_IN");
    if (folder.isEmpty() || !widget) return;
    QDir().mkpath(folder);
    widget->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

}  // namespace fieldtests
