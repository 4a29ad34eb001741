/*
 * Drives the supplier window through its widgets as a user would, and checks what the window
 * shows, which message boxes it raises and what ends up in tblSupplier. Before each test, init
 * makes a fresh folder and a scripted message box that hands out queued answers in order and
 * records each box shown. After each test, cleanup checks that no URL was opened and that the
 * shared globals were left unused, then drops both. The insert, stored and storedValues helpers
 * write and read tblSupplier directly in kColumns order, so a test can set up rows and compare
 * them with what the window saved. The checks on the notes box are shared with other windows
 * through storedvalues, which reaches this window through storeSupplierWithNotes.
 */
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextEdit>
#include <QUrl>
#include <QtTest>
#include <memory>

#include "platform/ui/DesktopOpener.h"
#include "records/frmSupplier.h"
#include "tests/support/FormDriver.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/StoredValues.h"
#include "tests/support/WindowFolder.h"
#include "windowkit/TextLimit.h"
#include "windowkit/modGlobal.h"

using formdriver::click;
using formdriver::clickRow;
using formdriver::control;
using formdriver::keys;
using testsupport::ScriptedMessages;
using testsupport::WindowFolder;

namespace {

// Message texts join their two parts with a carriage return and line feed, so expected strings
// must use this and not a bare newline.
const QString kCrlf = QStringLiteral("\r\n");
// The stored columns of boxes 0 to 9 and of the notes.
const QStringList kColumns{"Supplier", "Address", "City",  "State", "Zip",  "Phone",
                           "FAX",      "Contact", "Email", "URL",   "Notes"};
// A valid supplier whose entries line up with kColumns: index 3 fits the three-character State box
// and index 10 holds a newline. Tests copy it and change single entries.
const QStringList kSupplier{"Prairie Seed Co",
                            "12 Elevator Rd",
                            "Minot",
                            "ND",
                            "58701",
                            "701-555-0100",
                            "701-555-0101",
                            "Ann Lee",
                            "ann@example.org",
                            "www.example.org",
                            "Bulk seed\nand fuel"};
// Indexed by box number. Index 6 (FAX) is empty because the window does not check it, which is why
// the validation rows skip 6 and no message is ever expected for it.
const QStringList kMissing{"Supplier Name is missing! ",
                           "Address is missing! ",
                           "City is missing! ",
                           "State/Province is missing! ",
                           "Postal (ZIP) Code is missing! ",
                           "Telephone number is missing! ",
                           "",
                           "Contact Name is missing! "};
// Shown after a successful add. A Yes answer keeps the window open for another supplier, and a No
// closes it (see answersThatClose).
const QString kSavedQuestion = QStringLiteral(
    "New Supplier Record Saved! \r\n\r\nDo you want to add another Supplier record? ");
// Shown after a successful update. As with the add question, No closes the window.
const QString kUpdatedQuestion = QStringLiteral(
    "Supplier Record Updated! \r\n\r\nDo you want to update another Supplier record? ");
// The second question of a delete. It is asked only after the store's own confirmation, so a
// delete that succeeds consumes two scripted answers.
const QString kDeletedQuestion = QStringLiteral(
    "Selected Supplier Record Deleted\r\n\r\nDo you want to delete another Supplier record? ");
// The store's confirmation, asked before anything is removed. A No here leads to kNotDeleted and
// leaves the row in place.
const QString kStoreDeleteQuestion =
    QStringLiteral("Delete this Supplier Record?\r\n\r\nOnce deleted it can't be recovered!");
// The window's own box after a failed add. The store's box always comes before it.
const QString kNotSaved = QStringLiteral("Supplier Record was NOT Saved! ");
// The window's own box after a failed update. It follows the store's box, just as kNotSaved does
// for an add.
const QString kNotUpdated = QStringLiteral("Supplier Record was NOT Updated! ");
// The reply to a No at the store's delete question. It is shown with an information icon and a
// single OK button.
const QString kNotDeleted = QStringLiteral("Selected Supplier Record was NOT Deleted");
// The warning given by Update or Delete when the edit frame has no supplier loaded.
const QString kNoneSelected = QStringLiteral("No Supplier Record Selected! ");

// Builds the object name from the frame prefix and the index, so that frame "txtEdit" with index 3
// looks up the box named "txtEdit(3)". This covers boxes 0 to 9 only; the notes are a QTextEdit
// and are found through notes().
QLineEdit* box(const QWidget* form, const char* frame, int i) {
    return control<QLineEdit>(form, QStringLiteral("%1(%2)").arg(QLatin1String(frame)).arg(i));
}
// The notes box has no index in its name. "txtAdd" maps to rtAdd, and any other frame name maps to
// rtEdit.
QTextEdit* notes(const QWidget* form, const char* frame) {
    return control<QTextEdit>(form, QLatin1String(frame) == QLatin1String("txtAdd")
                                        ? QStringLiteral("rtAdd")
                                        : QStringLiteral("rtEdit"));
}
// The one list of stored suppliers, shared by both frames. Clicking it loads the edit frame.
QAbstractItemView* list(const QWidget* form) {
    return control<QAbstractItemView>(form, "lvSupplier");
}
// The label that holds the key of the supplier loaded for editing. The window keeps it hidden, and
// tests read its text to see what is loaded.
QLabel* lblID(const QWidget* form) { return control<QLabel>(form, "lblID"); }

// Types the ten boxes and the notes of a frame.
void typeSupplier(const QWidget* form, const char* frame, const QStringList& values) {
    // Expects at least eleven values in kColumns order. Boxes 0 to 9 are typed first and the notes
    // last, through the form driver, so the typing limits apply.
    for (int i = 0; i < 10; ++i) formdriver::type(box(form, frame, i), values[i]);
    formdriver::type(notes(form, frame), values[10]);
}
// Reads the frame back in the same eleven-entry order that typeSupplier writes, so the result
// compares directly with kSupplier or with a typed list.
QStringList shown(const QWidget* form, const char* frame) {
    QStringList texts;
    for (int i = 0; i < 10; ++i) texts << box(form, frame, i)->text();
    texts << notes(form, frame)->toPlainText();
    return texts;
}

// Parses the stored text as a local date and time in the form "yyyy-MM-dd HH:mm:ss". Any other
// form is invalid and gives false.
bool isNowText(const QVariant& value) {
    const QDateTime stamp =
        QDateTime::fromString(value.toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // Accepts a stamp up to ten minutes either side of now, which leaves room for a slow run
    // without accepting a fixed or stale value.
    return stamp.isValid() && qAbs(stamp.secsTo(QDateTime::currentDateTime())) < 600;
}

}  // namespace

// Each slot runs on a fresh folder and message script made by init. Nothing carries over between
// tests except the URL opener set once in initTestCase.
class TestSupplierForm : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowFolder> m_folder;
    // Recreated for every test, so answers queued or boxes recorded in one test never reach the
    // next.
    std::unique_ptr<ScriptedMessages> m_messages;
    // Filled by the URL opener that is installed once. It is cleared in init and must still be
    // empty in cleanup, which covers every test's e-mail and web-site handling.
    QList<QUrl> m_opened;

    // Shows the window so that geometry, focus and visibility checks see real values. The caller
    // owns it, and it is destroyed when the pointer goes out of scope.
    std::unique_ptr<frmSupplier> openForm() {
        auto form = std::make_unique<frmSupplier>();
        form->show();
        return form;
    }
    // A stored supplier: values for the eleven columns (a null QString stores NULL).
    void insert(const QString& key, const QStringList& values, qlonglong id = 0) {
        // A null entry becomes an empty QVariant, so it is bound as SQL NULL, while an empty but
        // non-null string is stored as empty text.
        QVariantList bound;
        for (const QString& value : values) bound << (value.isNull() ? QVariant() : value);
        // The key goes first so the bound values follow the column list, which always starts with
        // SupplierID followed by the eleven kColumns.
        bound.prepend(key);
        QString columns = QStringLiteral("SupplierID,") + kColumns.join(',');
        // Twelve placeholders: one for SupplierID and eleven for kColumns.
        QString marks = QStringLiteral("?,?,?,?,?,?,?,?,?,?,?,?");
        // An id of 0 means the ID column is left out of the insert, so no test can store an
        // explicit ID of 0.
        if (id) {
            // With an ID the order becomes ID, SupplierID, columns. For example, insert("S-47",
            // kSupplier, 7) binds 7, "S-47" and then the eleven values.
            columns.prepend(QStringLiteral("ID,"));
            marks.prepend(QStringLiteral("?,"));
            bound.prepend(id);
        }
        // Goes straight to the store, bypassing the window, so the window only learns of these
        // rows when it fills its list on opening.
        m_folder->query(
            QStringLiteral("INSERT INTO tblSupplier (%1) VALUES (%2);").arg(columns, marks), bound);
    }
    // The supplier S-1 stored with `notes`, and the edit window in which the farmer clicks
    // it, held by `form` once open.
    inline static const storedvalues::StoredRow kStoredSupplier{"tblSupplier", "SupplierID", "S-1",
                                                                "ModDate", QString()};
    // The copy keeps kSupplier itself unchanged. Only the notes entry at index 10 is replaced.
    storedvalues::EditWindow storeSupplierWithNotes(const QString& notes,
                                                    std::unique_ptr<frmSupplier>& form) {
        // Every other field is taken from kSupplier, so the helpers that check the whole row can
        // compare with a known record.
        QStringList supplier = kSupplier;
        supplier[10] = notes;
        // Stored before the window exists, so the list the window fills on opening contains it as
        // row 0.
        insert(QStringLiteral("S-1"), supplier);
        // Captures form by reference, so the caller's pointer owns the window once the helper
        // calls this. The window is not opened until the helper decides to open it.
        const auto clickFirstRow = [this, &form] {
            // Each call opens a fresh window and replaces any window the pointer held before.
            form = openForm();
            clickRow(list(form.get()), 0);
            return form.get();
        };
        // Names the controls and texts that the shared helpers use on this window: the key label,
        // the Update button, and the update question and its title.
        return {clickFirstRow,    "lblID",
                QString(),        "cmdSaveEdit",
                kUpdatedQuestion, "Record Updated Successfully",
                QString(),        -1};
    }
    // The stored row of `key`, which must exist once.
    db::ResultSet stored(const QString& key) {
        // Selects every column so callers can read the ID, AddDate and ModDate as well as the
        // kColumns values.
        db::ResultSet rows = m_folder->query(
            QStringLiteral("SELECT * FROM tblSupplier WHERE SupplierID = ?;"), {key});
        // Zero or several rows end the whole test run at once, not just the current slot, so
        // callers must only ask for keys they expect to be stored exactly once.
        if (rows.rowCount() != 1) qFatal("%zu rows for %s", rows.rowCount(), qPrintable(key));
        return rows;
    }
    // Returns the eleven kColumns values as text in box order. A NULL column reads as an empty
    // string, which compares equal to an emptied box.
    QStringList storedValues(const QString& key) {
        const db::ResultSet row = stored(key);
        QStringList values;
        // Reading by column name keeps the order of kColumns whatever order the table declares its
        // columns in.
        for (const QString& column : kColumns) values << row.value(column).toString();
        return values;
    }

  private slots:
    // Runs once for the whole class, so the opener installed here is in force for every test.
    void initTestCase() {
        // The name is set before any window is made. The message boxes in the validation and
        // nothing-loaded tests expect it as their title.
        QCoreApplication::setApplicationName(QStringLiteral("Furrowmark"));
        // Stands in for the desktop opener. It records the URL and reports success, so any attempt
        // by the window to open an address shows up in m_opened without launching anything.
        ui::setUrlOpener([this](const QUrl& url) {
            m_opened << url;
            return true;
        });
    }

    // Each test begins with an empty supplier table in a new folder.
    void init() {
        // The folder is created before any window, so the window finds it when it opens its store.
        m_folder = std::make_unique<WindowFolder>();
        QVERIFY(m_folder->isValid());
        m_messages = std::make_unique<ScriptedMessages>();
        m_opened.clear();
    }

    // Runs after every slot, including failed ones, and checks that no test left the shared
    // globals in use.
    void cleanup() {
        // The e-mail and web-site fields are double-clicked and Return is pressed in them in
        // textsStoredVerbatim, so this check is what shows they are only ever displayed.
        QCOMPARE(m_opened, QList<QUrl>());  // no stored address is ever opened
        QVERIFY(!modGlobal::rsShared.ran());
        QVERIFY(!modGlobal::itmShared);
        // The message script is released before the folder, so no scripted box outlives the store
        // it reports on.
        m_messages.reset();
        m_folder.reset();
    }

    // The window as it opens: its frames, captions, buttons, picture and list, the focus
    // in the first box, and the clipboard left as it was.
    void windowAsItOpens() {
        // Stored first, so the window has a row to list as it opens.
        insert(QStringLiteral("S-1"), kSupplier);
        // A marker text that opening the window must leave on the clipboard.
        QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
        // Cleared so that the check which follows shows that opening the window sets up the record
        // store itself.
        modGlobal::objRecordStore.reset();
        auto form = openForm();
        QVERIFY(modGlobal::objRecordStore);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
        QCOMPARE(form->objectName(), QStringLiteral("frmSupplier"));
        // Sizes are written in twips and converted by modGlobal::twips, so the expected pixels
        // follow the same conversion the window uses.
        QCOMPARE(form->size(), QSize(modGlobal::twips(10875), modGlobal::twips(7815)));
        QCOMPARE(form->windowTitle(), modGlobal::windowCaption());
        QVERIFY(!form->windowIcon().isNull());
        QCOMPARE(form->focusWidget(), box(form.get(), "txtAdd", 0));

        const auto frame = [&](const char* name) {
            return control<QWidget>(form.get(), QString::fromLatin1(name))->geometry();
        };
        // The two frames stand side by side at the same size. The edit frame starts 5520 twips
        // from the left, which is to the right of the add frame's 5235-twip width.
        QCOMPARE(frame("fraAdd"), QRect(8, 8, modGlobal::twips(5235), modGlobal::twips(7035)));
        QCOMPARE(frame("frsEdit"),
                 QRect(modGlobal::twips(5520), 8, modGlobal::twips(5235), modGlobal::twips(7035)));
        QCOMPARE(control<QLabel>(form.get(), "Label12")->text(),
                 QStringLiteral("Add New Supplier"));
        QCOMPARE(control<QLabel>(form.get(), "Label13")->text(), QStringLiteral("Edit Suppliers"));
        const QList<std::pair<const char*, const char*>> buttons{
            {"cmdSaveAdd", "&Save"},      {"cmdClearAdd", "&Clear"},
            {"cmdSaveEdit", "&Update"},   {"cmdClearEdit", "&Clear"},
            {"cmdDeleteEdit", "&Delete"}, {"cmdExit", "Close This Page"}};
        for (const auto& [name, caption] : buttons)
            QCOMPARE(control<QPushButton>(form.get(), name)->text(), QString::fromLatin1(caption));

        // The picture must be loaded and must scale to its label.
        auto* picture = control<QLabel>(form.get(), "imgBox");
        QVERIFY(!picture->pixmap().isNull());
        QVERIFY(picture->hasScaledContents());
        // The key label is hidden and empty until a row is clicked.
        QVERIFY(!lblID(form.get())->isVisible());
        QVERIFY(lblID(form.get())->text().isEmpty());

        QAbstractItemView* lv = list(form.get());
        // Twelve columns: the key first, then the eleven stored fields in kColumns order.
        const QStringList headers{"ID",           "Supplier Name", "Address",   "City",
                                  "State/Prov",   "Postal Code",   "Telephone", "FAX Phone",
                                  "Contact Name", "Email Address", "Web SIte",  "Notes"};
        // Column widths in twips, in header order.
        const QList<int> widths{700,  2500, 2500, 2000, 1200, 1500,
                                1200, 1200, 2000, 2000, 2000, 1500};
        QCOMPARE(formdriver::columnCount(lv), headers.size());
        for (int i = 0; i < headers.size(); ++i) {
            QCOMPARE(lv->model()->headerData(i, Qt::Horizontal).toString(), headers[i]);
            QCOMPARE(formdriver::header(lv)->sectionSize(i), modGlobal::twips(widths[i]));
        }
        // Row 0 lists the key followed by the stored values in box order.
        QCOMPARE(keys(lv), QStringList{"S-1"});
        QStringList listed = kSupplier;
        listed.prepend(QStringLiteral("S-1"));
        QCOMPARE(formdriver::cells(lv, 0), listed);
    }

    // Each box of both frames: its caption is its label's buddy and its accessible name,
    // and typing stops at its limit.
    void fieldBoxes_data() {
        // One row per box of each frame, twenty-two in all, since indices 0 to 10 include the
        // notes.
        QTest::addColumn<QString>("frame");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("limit");
        const QStringList captions{"Supplier Name", "Address",   "City",      "State/Province",
                                   "Postal Code",   "Telephone", "FAX Phone", "Contact Name",
                                   "Email Address", "Web Site",  "Notes"};
        // Box widths in twips, in box order. The State box is the narrowest at 555.
        const QList<int> widths{3255, 3255, 3255, 555, 1335, 2055, 2055, 3255, 3255, 3255, 3255};
        // Typing limits in characters, in box order. The notes allow 254, and State allows 3,
        // which is why "Saskatchewan" can only arrive through a stored row.
        const QList<int> limits{35, 35, 35, 3, 10, 25, 25, 35, 45, 45, 254};
        // Covers indices 0 to 10 inclusive, so the notes box at index 10 is included.
        for (int i = 0; i <= 10; ++i) {
            // Add labels run from Label2 for box 0 to Label11 for box 9, and the notes label is
            // Label14. For example, box 3 uses Label5.
            const int addLabel = i < 10 ? 2 + i : 14;
            QTest::addRow("add %d", i) << "txtAdd" << i << QStringLiteral("Label%1").arg(addLabel)
                                       << captions[i] << widths[i] << limits[i];
            // Edit labels are consecutive from Label15, so box 3 uses Label18 and the notes at
            // index 10 use Label25.
            QTest::addRow("edit %d", i) << "txtEdit" << i << QStringLiteral("Label%1").arg(15 + i)
                                        << captions[i] << widths[i] << limits[i];
        }
    }
    // Checks one box: its label, its place, its accessible name and group, and how it stops at its
    // limit.
    void fieldBoxes() {
        QFETCH(QString, frame);
        QFETCH(int, index);
        QFETCH(QString, label);
        QFETCH(QString, caption);
        QFETCH(int, width);
        QFETCH(int, limit);
        auto form = openForm();
        const QByteArray frameName = frame.toLatin1();
        // Indices 0 to 9 are one-line boxes and index 10 is the notes, so the two kinds of box are
        // reached through one QWidget.
        QWidget* field = index < 10 ? static_cast<QWidget*>(box(form.get(), frameName, index))
                                    : notes(form.get(), frameName);
        // The label must sit on the same top line as its box and name it as its buddy.
        auto* caption_ = control<QLabel>(form.get(), label);
        QCOMPARE(caption_->text(), caption);
        QCOMPARE(caption_->buddy(), field);
        QCOMPARE(caption_->geometry().top(), field->geometry().top());
        // The reader's name for the box must match the visible caption.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(field);
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Name), caption);
        // Each half is a group named by its heading: the reader says which one a field is in.
        QAccessibleInterface* group = accessible->parent();
        while (group && group->role() != QAccessible::Grouping) group = group->parent();
        // If the walk up the parents finds no grouping role, it ends at null and the test fails
        // here.
        QVERIFY(group);
        QCOMPARE(
            group->text(QAccessible::Name),
            control<QLabel>(form.get(), frame == QLatin1String("txtAdd") ? "Label12" : "Label13")
                ->text());
        // The box width must be exactly the listed width in twips.
        QCOMPARE(field->width(), modGlobal::twips(width));
        // Rows are 300 twips apart, starting at 540 in the add frame and 2280 in the edit frame.
        // For example, the edit notes at index 10 sit at 2280 + 3000 = 5280.
        const int top = (frame == QLatin1String("txtAdd") ? 540 : 2280) + 300 * index;
        QCOMPARE(field->geometry().top(), modGlobal::twips(top));

        // Five characters past the limit, so a box that failed to stop would show the overflow.
        const QString typed(limit + 5, QLatin1Char('w'));
        // One-line boxes get only the typing check. The notes box also gets a paste check.
        if (auto* line = qobject_cast<QLineEdit*>(field)) {
            QTest::keyClicks(line, typed);
            QCOMPARE(line->text(), typed.left(limit));
        } else {
            // The notes box is the only QTextEdit among the fields, so the cast always succeeds on
            // this branch.
            auto* text = qobject_cast<QTextEdit*>(field);
            QTest::keyClicks(text, typed);
            QCOMPARE(text->toPlainText(), typed.left(limit));
            // A paste is cut to what still fits; markup pasted is kept as its text.
            text->clear();
            // Leaves room for exactly four more characters. With the notes limit of 254, that is
            // 250 n's.
            QTest::keyClicks(text, QString(limit - 4, QLatin1Char('n')));
            // The clipboard offers the same snippet as HTML and as plain text, so the result shows
            // which one the box takes.
            auto* pasted = new QMimeData;
            pasted->setHtml(QStringLiteral("<b>bold</b>"));
            pasted->setText(QStringLiteral("<b>bold</b>"));
            // The clipboard takes ownership of the mime data, so it is not deleted here.
            QApplication::clipboard()->setMimeData(pasted);
            text->paste();
            // Only the first four characters of the plain text "<b>bold</b>" fit, giving "<b>b".
            // That the tags appear as text shows the HTML version was not used.
            QCOMPARE(text->toPlainText(), QString(limit - 4, QLatin1Char('n')) + "<b>b");
        }
    }

    // Tab walks both frames, then Close This Page and the list.
    void tabOrder() {
        // The window must be active for Tab to move the real application focus.
        auto form = openForm();
        form->activateWindow();
        // Without an active window the key clicks below would go to no focused widget.
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        // Thirty names in all: the add frame, the edit frame, Close This Page, the list, and then
        // back to txtAdd(0).
        QStringList expected;
        for (int i = 0; i < 10; ++i) expected << QStringLiteral("txtAdd(%1)").arg(i);
        expected << "rtAdd"
                 << "cmdSaveAdd"
                 << "cmdClearAdd";
        for (int i = 0; i < 10; ++i) expected << QStringLiteral("txtEdit(%1)").arg(i);
        expected << "rtEdit"
                 << "cmdSaveEdit"
                 << "cmdClearEdit"
                 << "cmdDeleteEdit"
                 << "cmdExit"
                 << "lvSupplier"
                 << "txtAdd(0)";
        // The walk starts from the first box, which has the focus on opening, and each Tab adds
        // one name. That makes twenty-nine Tabs, the last of which wraps around.
        QStringList walked{QApplication::focusWidget()->objectName()};
        for (qsizetype i = 1; i < expected.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            walked << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(walked, expected);
    }

    // Enter moves from box to box and from Web Site to the notes, typing nothing; in the
    // notes it starts a new line.
    void enterKey_data() {
        // The same Enter behaviour is checked in both frames.
        QTest::addColumn<QString>("frame");
        QTest::newRow("add") << "txtAdd";
        QTest::newRow("edit") << "txtEdit";
    }
    void enterKey() {
        QFETCH(QString, frame);
        const QByteArray name = frame.toLatin1();
        auto form = openForm();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        // Each Return must move the focus from box i to box i+1 while leaving box i empty.
        box(form.get(), name, 0)->setFocus();
        for (int i = 0; i < 10; ++i) {
            // Box 9 (Web Site) hands the focus to the notes rather than to a button.
            QCOMPARE(QApplication::focusWidget(), box(form.get(), name, i));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QVERIFY(box(form.get(), name, i)->text().isEmpty());
        }
        // In the notes, Return has to insert a line break instead of moving on, so the text
        // becomes "one\ntwo" and the focus stays put.
        QTextEdit* notesBox = notes(form.get(), name);
        QCOMPARE(QApplication::focusWidget(), notesBox);
        QTest::keyClicks(notesBox, QStringLiteral("one"));
        QTest::keyClick(notesBox, Qt::Key_Return);
        QTest::keyClicks(notesBox, QStringLiteral("two"));
        QCOMPARE(notesBox->toPlainText(), QStringLiteral("one\ntwo"));
        QCOMPARE(QApplication::focusWidget(), notesBox);
    }

    // The checks of both frames run in field order and stop at the first empty required
    // box: its message, the focus on it, nothing stored, the boxes trimmed.
    void validationOrder_data() {
        // Each row gives the frame, the eleven values to type, and the index of the box that must
        // fail.
        QTest::addColumn<QString>("frame");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<int>("failing");
        for (const char* frame : {"txtAdd", "txtEdit"}) {
            // Eleven empty entries. The Supplier box is checked first, so the expected failure is
            // index 0.
            QTest::addRow("%s: nothing typed", frame) << frame << QStringList(11) << 0;
            // Every required box is covered; 6 (FAX) is left out because the window does not check
            // it.
            for (int i : {0, 1, 2, 3, 4, 5, 7}) {
                QStringList typed = kSupplier;
                // Three blanks: a box holding only blanks must fail just as an empty one does,
                // once it is trimmed.
                typed[i] = QStringLiteral("   ");
                QTest::addRow("%s: %s blanks only", frame, qPrintable(kColumns[i]))
                    << frame << typed << i;
            }
            QStringList several = kSupplier;
            // Boxes 3, 6 and 7 are emptied. Box 3 comes first in the checks and 6 is optional, so
            // box 3 is the expected failure and box 7 is never reached.
            several[7] = several[3] = several[6] = QString();
            QTest::addRow("%s: the first of several", frame) << frame << several << 3;
        }
    }
    // Checks a single failed save: one critical box with OK, focus on the failing box, the cursor
    // back to the arrow, the frame trimmed, and the store unchanged.
    void validationOrder() {
        QFETCH(QString, frame);
        QFETCH(QStringList, typed);
        QFETCH(int, failing);
        const QByteArray name = frame.toLatin1();
        // In the edit frame a stored supplier has to be loaded first, so that Update gets as far
        // as the checks.
        const bool editing = frame == QLatin1String("txtEdit");
        if (editing) insert(QStringLiteral("S-1"), kSupplier);
        auto form = openForm();
        if (editing) clickRow(list(form.get()), 0);
        // Blanks around each value, where the box has room for them.
        QStringList padded = typed;
        // The notes at index 10 are typed without padding.
        for (int i = 0; i < 10; ++i) {
            // Two leading blanks and one trailing. For example, "Prairie Seed Co" (15 characters)
            // becomes 18, which fits the limit of 35, while "ND" would become 5 and State allows
            // 3, so it is typed as it is.
            const QString blanked = QStringLiteral("  ") + typed[i] + QStringLiteral(" ");
            if (!typed[i].isEmpty() && blanked.size() <= textlimit::limit(box(form.get(), name, i)))
                padded[i] = blanked;
        }
        typeSupplier(form.get(), name, padded);

        // One message is expected, and no answer is queued because the box has only OK.
        click(form.get(), editing ? "cmdSaveEdit" : "cmdSaveAdd");
        QCOMPARE(m_messages->texts(), QStringList{kMissing[failing]});
        const ui::Message& shownBox = m_messages->shown().first();
        QCOMPARE(shownBox.icon, ui::Icon::Critical);
        QCOMPARE(shownBox.buttons, ui::Buttons::Ok);
        QCOMPARE(shownBox.title, QStringLiteral("Furrowmark"));
        // Focus returns to the box whose message was shown, so the user can type straight into it.
        QCOMPARE(form->focusWidget(), box(form.get(), name, failing));
        QCOMPARE(form->cursor().shape(), Qt::ArrowCursor);

        // The window trims every box of the frame before it checks, so the failing blanks-only box
        // shows empty and the others lose their padding.
        QStringList trimmed = typed;
        for (QString& text : trimmed) text = text.trimmed();
        QCOMPARE(shown(form.get(), name), trimmed);
        if (editing) {
            QCOMPARE(lblID(form.get())->text(), QStringLiteral("S-1"));
            // The failed update must leave the stored row exactly as inserted.
            QCOMPARE(storedValues(QStringLiteral("S-1")), kSupplier);
        } else {
            // The failed add must store nothing.
            QCOMPARE(m_folder->count(QStringLiteral("tblSupplier")), 0);
        }
    }

    // S-1 for the first supplier; one more than the highest ID after that, whatever the
    // stored record numbers read.
    void recordNumbers_data() {
        // Each row gives the IDs stored beforehand, in ascending order, and the key the new
        // supplier must get.
        QTest::addColumn<QList<qlonglong>>("ids");
        QTest::addColumn<QString>("number");
        // With no rows, the first key is S-1 and the ID is 1.
        QTest::newRow("empty table") << QList<qlonglong>{} << "S-1";
        // With IDs 3 and 7 the highest is 7, so the new record is S-8 with ID 8.
        QTest::newRow("highest ID 7") << QList<qlonglong>{3, 7} << "S-8";
        QTest::newRow("highest ID 1") << QList<qlonglong>{1} << "S-2";
    }
    void recordNumbers() {
        QFETCH(QList<qlonglong>, ids);
        QFETCH(QString, number);
        // Record numbers that disagree with the IDs, so only the ID can give the answer.
        for (qlonglong id : ids) insert(QStringLiteral("S-%1").arg(40 + id), kSupplier, id);
        auto form = openForm();
        typeSupplier(form.get(), "txtAdd", kSupplier);
        // Yes keeps the window open after the add question.
        m_messages->answer(ui::Answer::Yes);
        click(form.get(), "cmdSaveAdd");
        QCOMPARE(m_messages->texts(), QStringList{kSavedQuestion});
        QCOMPARE(storedValues(number), kSupplier);
        // Expects the last listed ID plus one, which is the highest because the rows list their
        // IDs in ascending order.
        QCOMPARE(stored(number).value("ID").toLongLong(), (ids.isEmpty() ? 0 : ids.last()) + 1);
    }

    // One supplier through the whole window: saved, listed, clicked, updated, deleted.
    void supplierSavedListedUpdatedDeleted() {
        // The full flow runs on one window: add, list, load, update, load again, delete.
        auto form = openForm();
        QStringList padded = kSupplier;
        // Adds one leading and two trailing blanks where they fit the box limit. The notes at
        // index 10 are always padded.
        for (int i = 0; i <= 10; ++i)
            if (i == 10 || padded[i].size() + 3 <= textlimit::limit(box(form.get(), "txtAdd", i)))
                padded[i] = QStringLiteral(" ") + padded[i] + QStringLiteral("  ");
        typeSupplier(form.get(), "txtAdd", padded);
        // Filled while the save question is on screen, to show that the list is refilled before
        // the question is asked.
        QStringList listedDuringQuestion;
        // The handler runs each time a box is shown. Here the only box is the save question.
        m_messages->onShow(
            [&](const ui::Message&) { listedDuringQuestion = keys(list(form.get())); });
        m_messages->answer(ui::Answer::Yes);
        click(form.get(), "cmdSaveAdd");

        QCOMPARE(m_messages->texts(), QStringList{kSavedQuestion});
        const ui::Message question = m_messages->shown().first();
        QCOMPARE(question.buttons, ui::Buttons::YesNo);
        QCOMPARE(question.icon, ui::Icon::Question);
        // The default button value has to match the one the update question uses.
        QCOMPARE(question.defaultButton, 2);
        QCOMPARE(question.title, QStringLiteral("Record Saved Successfully"));
        QCOMPARE(listedDuringQuestion, QStringList{"S-1"});
        // Equal to kSupplier even though padding was typed, so the add stores trimmed values, the
        // notes included.
        QCOMPARE(storedValues(QStringLiteral("S-1")), kSupplier);
        QVERIFY(isNowText(stored(QStringLiteral("S-1")).value("AddDate")));
        // A new row has its AddDate set and its ModDate still NULL.
        QVERIFY(stored(QStringLiteral("S-1")).value("ModDate").isNull());
        // Yes: an empty add frame for the next one, the window open.
        QVERIFY(form->isVisible());
        // Eleven empty entries: after Yes the whole add frame, notes included, is emptied, and the
        // focus goes back to its first box.
        QCOMPARE(shown(form.get(), "txtAdd"), QStringList(11));
        QCOMPARE(form->focusWidget(), box(form.get(), "txtAdd", 0));

        // Loads the saved supplier into the edit frame and its key into lblID.
        clickRow(list(form.get()), 0);
        QCOMPARE(lblID(form.get())->text(), QStringLiteral("S-1"));
        QCOMPARE(shown(form.get(), "txtEdit"), kSupplier);

        QStringList changed = kSupplier;
        changed[0] = QStringLiteral("Prairie Seed & Feed");
        // The FAX box is emptied through typing, and the stored FAX must end up as empty text and
        // not NULL.
        changed[6] = QString();  // an emptied optional box is stored as empty text
        changed[10] = QStringLiteral("Seed only");
        typeSupplier(form.get(), "txtEdit", changed);
        // Clears the boxes recorded so far, so the next comparison sees only the update question.
        m_messages->clear();
        m_messages->answer(ui::Answer::Yes);
        click(form.get(), "cmdSaveEdit");
        QCOMPARE(m_messages->texts(), QStringList{kUpdatedQuestion});
        QCOMPARE(m_messages->shown().first().title, QStringLiteral("Record Updated Successfully"));
        QCOMPARE(m_messages->shown().first().defaultButton, 2);
        // The stored row now matches the changed values, and the update sets ModDate.
        QCOMPARE(storedValues(QStringLiteral("S-1")), changed);
        QVERIFY(!stored(QStringLiteral("S-1")).value("FAX").isNull());
        QVERIFY(isNowText(stored(QStringLiteral("S-1")).value("ModDate")));
        QCOMPARE(m_folder->count(QStringLiteral("tblSupplier")), 1);
        // After the update the edit frame and lblID are emptied and the focus moves to the list.
        QCOMPARE(shown(form.get(), "txtEdit"), QStringList(11));
        QVERIFY(lblID(form.get())->text().isEmpty());
        QCOMPARE(form->focusWidget(), list(form.get()));
        QStringList listed = changed;
        listed.prepend(QStringLiteral("S-1"));
        QCOMPARE(formdriver::cells(list(form.get()), 0), listed);

        // A fresh click is needed because the update left nothing loaded.
        clickRow(list(form.get()), 0);
        m_messages->clear();
        m_messages->answer(ui::Answer::Yes);  // the store's question
        m_messages->answer(ui::Answer::No);   // whether to delete another: the window stays
        click(form.get(), "cmdDeleteEdit");
        // Both questions, in order: the store asks first, then the window asks about deleting
        // another.
        QCOMPARE(m_messages->texts(), (QStringList{kStoreDeleteQuestion, kDeletedQuestion}));
        QCOMPARE(m_messages->shown().last().title, QStringLiteral("Record Deleted Successfully"));
        QCOMPARE(m_folder->count(QStringLiteral("tblSupplier")), 0);
        // The list is refilled after the delete and is now empty.
        QCOMPARE(keys(list(form.get())), QStringList());
        QCOMPARE(shown(form.get(), "txtEdit"), QStringList(11));
        QVERIFY(lblID(form.get())->text().isEmpty());
        QVERIFY(form->isVisible());
    }

    // No to "add another" and to "update another" closes the window; either answer to
    // "delete another" keeps it open.
    void answersThatClose_data() {
        // Each row names a button and whether the window should still be visible after the
        // scripted answers.
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("stays");
        QTest::newRow("save, No") << "cmdSaveAdd" << false;
        QTest::newRow("update, No") << "cmdSaveEdit" << false;
        QTest::newRow("delete, Yes") << "cmdDeleteEdit" << true;
    }
    void answersThatClose() {
        QFETCH(QString, button);
        QFETCH(bool, stays);
        // A stored row and a fully typed add frame make each of the three buttons reach its final
        // question.
        insert(QStringLiteral("S-1"), kSupplier);
        auto form = openForm();
        typeSupplier(form.get(), "txtAdd", kSupplier);
        clickRow(list(form.get()), 0);
        // A delete asks twice, and the first Yes is needed to get to the question that decides
        // whether the window stays.
        if (button == QLatin1String("cmdDeleteEdit")) {
            m_messages->answer(ui::Answer::Yes);
            m_messages->answer(ui::Answer::Yes);
        } else {
            m_messages->answer(ui::Answer::No);
        }
        click(form.get(), button.toLatin1());
        QCOMPARE(form->isVisible(), stays);
    }

    // Apostrophes, an SQL injection and markup are stored, listed and shown exactly as
    // typed; the e-mail and web-site texts are shown, never opened.
    void textsStoredVerbatim_data() {
        // Each row is eleven values in box order, meant to be stored, listed and shown unchanged.
        QTest::addColumn<QStringList>("typed");
        // Each entry fits its box limit, so the typed text reaches the store in full.
        QTest::newRow("apostrophes") << QStringList{"O'Neil's Seed",
                                                    "1 O'Hara St",
                                                    "Coeur d'Alene",
                                                    "ID",
                                                    "83814",
                                                    "208-555-0199",
                                                    "''",
                                                    "Pat O'Neil",
                                                    "o'neil@example.org",
                                                    "o'neil.example.org",
                                                    "Don't forget 'Tuesday'"};
        // Quote-laden values that would change the statement if they were pasted into SQL. The
        // counts at the end show that neither table was touched.
        QTest::newRow("sql injection") << QStringList{"x'); DROP TABLE tblSupplier; --",
                                                      "' OR '1'='1",
                                                      "Minot\"; DELETE FROM tblSeed; --",
                                                      "';",
                                                      "1' --",
                                                      "'; --",
                                                      "\\'",
                                                      "Robert'); --",
                                                      "a@b.org' OR 1=1 --",
                                                      "http://x/'; DROP--",
                                                      "'); DELETE FROM tblSupplier; --"};
        // Tags and script-like text, including a mailto link and a javascript address in the
        // e-mail and web-site boxes.
        QTest::newRow("markup and links")
            << QStringList{"<b>Bold</b> Seeds",
                           "<i>1 Main</i>",
                           "&amp; Town",
                           "<u>",
                           "<br>",
                           "<a href=x>",
                           "&lt;",
                           "<script>alert(1)</script>",
                           "<a href=\"mailto:x@example.org\">x</a>",
                           "javascript:alert(document.cookie)",
                           "<h1>Big</h1><img src=x onerror=alert(1)>"};
    }
    // Checks that each text survives four paths: add, list, edit frame, and an update with an
    // extra leading quote.
    void textsStoredVerbatim() {
        QFETCH(QStringList, typed);
        auto form = openForm();
        typeSupplier(form.get(), "txtAdd", typed);
        m_messages->answer(ui::Answer::Yes);
        // A single Yes is enough: the add stores S-1 and keeps the window open.
        click(form.get(), "cmdSaveAdd");
        QCOMPARE(m_messages->texts(), QStringList{kSavedQuestion});
        QCOMPARE(storedValues(QStringLiteral("S-1")), typed);

        QStringList listed = typed;
        listed.prepend(QStringLiteral("S-1"));
        // The list cells must show the raw text, so markup is not rendered.
        QCOMPARE(formdriver::cells(list(form.get()), 0), listed);
        // Loads the row, then double-clicks its first cell. The edit frame must still hold the
        // row's values and nothing must be opened.
        clickRow(list(form.get()), 0);
        QTest::mouseDClick(
            list(form.get())->viewport(), Qt::LeftButton, {},
            list(form.get())->visualRect(formdriver::cell(list(form.get()), 0)).topLeft() +
                QPoint(5, 5));
        QCOMPARE(shown(form.get(), "txtEdit"), typed);
        // Double clicks on the e-mail and web-site boxes and a Return in the web-site box must not
        // open anything; cleanup checks that m_opened stayed empty.
        QTest::mouseDClick(box(form.get(), "txtEdit", 8), Qt::LeftButton);
        QTest::mouseDClick(box(form.get(), "txtEdit", 9), Qt::LeftButton);
        QTest::keyClick(box(form.get(), "txtEdit", 9), Qt::Key_Return);
        // The key label shows its text as plain text, so no key can be taken as markup.
        QCOMPARE(lblID(form.get())->textFormat(), Qt::PlainText);

        // Updated with one more apostrophe in front of each, still verbatim.
        QStringList quoted;
        // Each value gets one more leading quote and is then cut to the box limit, or to 254 for
        // the notes. For example, State "ID" becomes "'ID", which fits its limit of 3.
        for (int i = 0; i <= 10; ++i)
            quoted << (QStringLiteral("'") + typed[i])
                          .left(i < 10 ? textlimit::limit(box(form.get(), "txtEdit", i)) : 254);
        typeSupplier(form.get(), "txtEdit", quoted);
        m_messages->clear();
        m_messages->answer(ui::Answer::Yes);
        click(form.get(), "cmdSaveEdit");
        QCOMPARE(m_messages->texts(), QStringList{kUpdatedQuestion});
        QCOMPARE(storedValues(QStringLiteral("S-1")), quoted);
        // Still one supplier, and tblSeed still empty, so no typed text ran as SQL.
        QCOMPARE(m_folder->count(QStringLiteral("tblSupplier")), 1);
        QCOMPARE(m_folder->count(QStringLiteral("tblSeed")), 0);
    }

    // Notes that the notes box shows otherwise than stored come back exactly as stored
    // from a row click and an unchanged update, byte for byte with the rest of the record.
    void unchangedNotesStoredAsTheyWere_data() { storedvalues::hostileNotesTable(); }
    // The rows come from the shared table of notes that the notes box shows otherwise than stored.
    void unchangedNotesStoredAsTheyWere() {
        QFETCH(QString, notes);
        // Empty until the helper calls the row-click function, which then opens the window into
        // it.
        std::unique_ptr<frmSupplier> form;
        storedvalues::expectSavedBackExactly(*m_folder, *m_messages, kStoredSupplier,
                                             storeSupplierWithNotes(notes, form));
        // A final direct read of the Notes column, outside the shared helper.
        QCOMPARE(storedValues(QStringLiteral("S-1")).at(10), notes);
    }

    // An edited note keeps the characters the edit did not touch.
    void editedNotesKeepWhatWasNotTouched_data() { storedvalues::editedNotesTable(); }
    // Each row gives the stored notes, the edit to make and the notes expected afterwards.
    void editedNotesKeepWhatWasNotTouched() {
        QFETCH(QString, notes);
        QFETCH(storedvalues::NoteEdit, edit);
        QFETCH(QString, edited);
        std::unique_ptr<frmSupplier> form;
        // The helper edits rtEdit and compares the stored Notes column with the edited text.
        storedvalues::expectEditedNoteStored(*m_folder, *m_messages, kStoredSupplier,
                                             storeSupplierWithNotes(notes, form), "rtEdit", "Notes",
                                             edit, edited);
    }

    // Letters and a character of several UTF-16 units pasted or typed at the limit of the
    // one-line boxes and the notes: only whole characters arrive, and the supplier saves.
    void wholeCharactersAtTheLimit_data() {
        // Each entry gives a box name, its column and its limit in characters, matching the limits
        // checked in fieldBoxes.
        storedvalues::wholeCharactersTable({{"txtEdit(0)", "Supplier", 35},
                                            {"txtEdit(7)", "Contact", 35},
                                            {"txtEdit(8)", "Email", 45},
                                            {"rtEdit", "Notes", 254}});
    }
    // The stored notes are plain text, so only the boxes listed in the data table are put under
    // test.
    void wholeCharactersAtTheLimit() {
        std::unique_ptr<frmSupplier> form;
        storedvalues::expectWholeCharactersStored(*m_folder, *m_messages, kStoredSupplier,
                                                  storeSupplierWithNotes("note", form));
    }

    // Frame marks pasted and typed into one note leave nothing in the notes box that reaches
    // the notes of the suppliers clicked after it.
    void notesStoredInTurn() {
        // Each entry gives a stored note. The suppliers are keyed S-1, S-2 and so on in the same
        // order.
        const QList<storedvalues::EditedNote> notes = storedvalues::notesInTurn();
        QStringList keys;
        // One supplier per note, so the i-th key always carries the i-th note.
        for (qsizetype i = 0; i < notes.size(); ++i) {
            keys << QStringLiteral("S-%1").arg(i + 1);
            QStringList supplier = kSupplier;
            supplier[10] = notes[i].stored;
            insert(keys.last(), supplier);
        }
        // A single window is used for every supplier, so anything the notes box keeps from one
        // click would show up in the next.
        auto form = openForm();
        // Finds the row by key, so the click works whatever position the row is listed in.
        const auto clickRecord = [&form](const QString& key) {
            clickRow(list(form.get()), formdriver::row(list(form.get()), key));
        };
        storedvalues::expectNotesStoredInTurn(*m_folder, *m_messages, kStoredSupplier, form.get(),
                                              clickRecord, "cmdSaveEdit", "rtEdit", "Notes", keys,
                                              notes);
    }

    // No to the store's question: nothing deleted, the edit frame emptied, the supplier
    // still listed.
    void declinedDeletion() {
        // One row, loaded and then deleted with a No at the store's question.
        insert(QStringLiteral("S-1"), kSupplier);
        auto form = openForm();
        clickRow(list(form.get()), 0);
        // Only the first question takes an answer. The reply that follows has only OK.
        m_messages->answer(ui::Answer::No);
        click(form.get(), "cmdDeleteEdit");
        QCOMPARE(m_messages->texts(), (QStringList{kStoreDeleteQuestion, kNotDeleted}));
        QCOMPARE(m_messages->shown().last().icon, ui::Icon::Information);
        QCOMPARE(m_messages->shown().last().buttons, ui::Buttons::Ok);
        QCOMPARE(m_messages->shown().last().title, QStringLiteral("Furrowmark"));
        QCOMPARE(storedValues(QStringLiteral("S-1")), kSupplier);
        QCOMPARE(keys(list(form.get())), QStringList{"S-1"});
        // The edit frame is emptied even though nothing was deleted, and lblID is cleared.
        QCOMPARE(shown(form.get(), "txtEdit"), QStringList(11));
        QVERIFY(lblID(form.get())->text().isEmpty());
    }

    // With no supplier loaded, Update and Delete warn and change nothing; Update still
    // trims the boxes of both frames first.
    void nothingLoaded_data() {
        // Both buttons must refuse to act when nothing is loaded.
        QTest::addColumn<QString>("button");
        QTest::newRow("update") << "cmdSaveEdit";
        QTest::newRow("delete") << "cmdDeleteEdit";
    }
    void nothingLoaded() {
        QFETCH(QString, button);
        insert(QStringLiteral("S-1"), kSupplier);
        auto form = openForm();
        // Loads a row and then clears it, so the list may still highlight a row while lblID is
        // empty.
        clickRow(list(form.get()), 0);
        click(form.get(), "cmdClearEdit");  // the row may stay highlighted; nothing is loaded
        // Padded text in both frames shows whether the button trims before it refuses.
        formdriver::type(box(form.get(), "txtAdd", 0), QStringLiteral("  add  "));
        formdriver::type(box(form.get(), "txtEdit", 0), QStringLiteral("  edit  "));
        click(form.get(), button.toLatin1());
        // Only the warning is shown, with no question and nothing changed in the store.
        QCOMPARE(m_messages->texts(), QStringList{kNoneSelected});
        QCOMPARE(m_messages->shown().first().icon, ui::Icon::Exclamation);
        QCOMPARE(m_messages->shown().first().title, QStringLiteral("Furrowmark"));
        QCOMPARE(storedValues(QStringLiteral("S-1")), kSupplier);
        // Update trims both frames before it finds nothing loaded, and Delete trims neither.
        const bool trimmed = button == QLatin1String("cmdSaveEdit");
        QCOMPARE(box(form.get(), "txtAdd", 0)->text(),
                 trimmed ? QStringLiteral("add") : QStringLiteral("  add  "));
        QCOMPARE(box(form.get(), "txtEdit", 0)->text(),
                 trimmed ? QStringLiteral("edit") : QStringLiteral("  edit  "));
    }

    // A store that refuses the change: its own box and log block, then the window's box;
    // every typed value stays, so the same press succeeds once the store takes it.
    void refusedChangeKeepsInput_data() {
        // Whether the refusal hits an update of S-1 or an add.
        QTest::addColumn<bool>("update");
        QTest::newRow("add") << false;
        QTest::newRow("update") << true;
    }
    void refusedChangeKeepsInput() {
        QFETCH(bool, update);
        const char* frame = update ? "txtEdit" : "txtAdd";
        // An update needs a stored row to load and refuse.
        if (update) insert(QStringLiteral("S-1"), kSupplier);
        // An SQLite trigger aborts the chosen statement with a known text, so the store fails on
        // it whatever the values are.
        m_folder->query(QStringLiteral("CREATE TRIGGER refuse BEFORE %1 ON tblSupplier BEGIN "
                                       "SELECT RAISE(ABORT, 'refused by the test'); END;")
                            .arg(update ? "UPDATE" : "INSERT"));
        auto form = openForm();
        // The row is loaded before typing, so the typed values replace what the row filled in.
        if (update) clickRow(list(form.get()), 0);
        QStringList typed = kSupplier;
        typed[0] = QStringLiteral("Northern Agri");
        typeSupplier(form.get(), frame, typed);
        // The failed press queues no answer, since both boxes that follow have only OK.
        click(form.get(), update ? "cmdSaveEdit" : "cmdSaveAdd");

        // Exactly two boxes: the store's, carrying the trigger's text and titled "Crop", then the
        // window's.
        QCOMPARE(m_messages->shown().size(), 2);
        QVERIFY(m_messages->texts().first().contains(QStringLiteral("refused by the test")));
        QCOMPARE(m_messages->shown().first().title, QStringLiteral("Crop"));
        const ui::Message& box_ = m_messages->shown().last();
        QCOMPARE(box_.text, update ? kNotUpdated : kNotSaved);
        QCOMPARE(box_.icon, ui::Icon::Critical);
        QCOMPARE(box_.title, QStringLiteral(" ERROR"));
        // The store also writes the failing function to the error log.
        QVERIFY(m_folder->errorLog().contains(update ? "UpdateSupplier - DLL Function"
                                                     : "AddSupplier - DLL Function"));
        // The typed input stays in the frame and the key stays loaded, so the user can press
        // again.
        QCOMPARE(shown(form.get(), frame), typed);
        QCOMPARE(lblID(form.get())->text(), update ? QStringLiteral("S-1") : QString());
        QCOMPARE(m_folder->count(QStringLiteral("tblSupplier")), update ? 1 : 0);
        // The refused update left the stored row as it was.
        if (update) QCOMPARE(storedValues(QStringLiteral("S-1")), kSupplier);

        // With the trigger gone, the same unchanged press goes through.
        m_folder->query(QStringLiteral("DROP TRIGGER refuse;"));
        m_messages->clear();
        m_messages->answer(ui::Answer::Yes);
        click(form.get(), update ? "cmdSaveEdit" : "cmdSaveAdd");
        QCOMPARE(m_messages->texts(), QStringList{update ? kUpdatedQuestion : kSavedQuestion});
        // For an add the retry still gets S-1, so the refused attempt used up no number.
        QCOMPARE(storedValues(QStringLiteral("S-1")), typed);
    }

    // When the highest ID can't be read the supplier is not saved under a made-up number:
    // the store's box, the window's, no add attempted, the input kept.
    void unreadableHighestIdSavesNothing() {
        // The window opens while the table still exists, so it fills its list normally.
        auto form = openForm();
        typeSupplier(form.get(), "txtAdd", kSupplier);
        // The table away: the highest ID can't be read, and an add would fail and log.
        m_folder->query(QStringLiteral("ALTER TABLE tblSupplier RENAME TO tblSupplierAway;"));
        // Both reading the highest ID and adding would fail while the table has another name.
        click(form.get(), "cmdSaveAdd");
        // Renamed back at once, so the count and retry below run on the real table.
        m_folder->query(QStringLiteral("ALTER TABLE tblSupplierAway RENAME TO tblSupplier;"));
        QCOMPARE(m_messages->shown().size(), 2);
        // The store's box names the function that reads the new ID, and the window's box follows
        // it.
        QVERIFY(m_messages->texts().first().endsWith(QStringLiteral("Function: GetNewSupplierID")));
        QCOMPARE(m_messages->texts().last(), kNotSaved);
        QCOMPARE(m_messages->shown().last().title, QStringLiteral(" ERROR"));
        // No AddSupplier entry in the log, which shows the add was never attempted after the ID
        // failed.
        QVERIFY(!m_folder->errorLog().contains(QStringLiteral("AddSupplier")));
        QCOMPARE(m_folder->count(QStringLiteral("tblSupplier")), 0);
        // The typed supplier stays in the add frame for the retry.
        QCOMPARE(shown(form.get(), "txtAdd"), kSupplier);

        m_messages->clear();
        m_messages->answer(ui::Answer::Yes);
        // With the table back, the same press adds S-1.
        click(form.get(), "cmdSaveAdd");
        QCOMPARE(m_messages->texts(), QStringList{kSavedQuestion});
        QCOMPARE(storedValues(QStringLiteral("S-1")), kSupplier);
    }

    // A row click sets every edit field from its own row: what was typed and what the
    // row before showed are gone, an empty cell empties its field, and a stored value
    // longer than a box's typing limit is shown whole.
    void rowClickShowsOnlyItsRow() {
        // S-2 is stored with a value longer than a limit (State) and with NULL columns.
        insert(QStringLiteral("S-1"), kSupplier);
        QStringList sparse = kSupplier;
        sparse[3] = QStringLiteral("Saskatchewan");
        // FAX, Email, URL and Notes are stored as NULL.
        sparse[6] = sparse[8] = sparse[9] = sparse[10] = QString();
        insert(QStringLiteral("S-2"), sparse);
        auto form = openForm();
        QAbstractItemView* lv = list(form.get());
        clickRow(lv, formdriver::row(lv, QStringLiteral("S-1")));
        // Text typed into FAX while S-1 is loaded must not survive loading S-2.
        formdriver::type(box(form.get(), "txtEdit", 6), QStringLiteral("typed"));
        clickRow(lv, formdriver::row(lv, QStringLiteral("S-2")));
        QCOMPARE(lblID(form.get())->text(), QStringLiteral("S-2"));
        QStringList expected = sparse;
        // NULL entries become empty strings, since the boxes show empty text.
        for (QString& text : expected)
            if (text.isNull()) text = QStringLiteral("");
        QCOMPARE(shown(form.get(), "txtEdit"), expected);
        // Loading a row raises no box, even for a value over the limit.
        QCOMPARE(m_messages->texts(), QStringList());

        // Stored back whole by an update, and the box's own limit returns after Clear.
        m_messages->answer(ui::Answer::Yes);
        // The update stores the loaded twelve-character State whole, past the three-character
        // typing limit.
        click(form.get(), "cmdSaveEdit");
        QCOMPARE(stored(QStringLiteral("S-2")).value("State").toString(),
                 QStringLiteral("Saskatchewan"));
        // Once the update has emptied the frame, typing in State stops at 3 again: "ABCDE" becomes
        // "ABC".
        formdriver::type(box(form.get(), "txtEdit", 3), QStringLiteral("ABCDE"));
        QCOMPARE(box(form.get(), "txtEdit", 3)->text(), QStringLiteral("ABC"));
    }

    // From the keyboard: Tab reaches the list last, loading nothing; each arrow then loads
    // the row it moves to, as a click does, and Enter loads the row again.
    void theArrowsAndEnterLoadTheirRow() {
        // Two rows that differ in their first field, so each load can be told apart.
        insert(QStringLiteral("S-1"), kSupplier);
        QStringList second = kSupplier;
        second[0] = QStringLiteral("Second Supply");
        insert(QStringLiteral("S-2"), second);
        auto form = openForm();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QAbstractItemView* lv = list(form.get());
        // Backtab from the first box wraps around to the list, the reverse of the last step of the
        // Tab walk.
        QTest::keyClick(form->focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), lv);
        QCOMPARE(lv->accessibleName(), QStringLiteral("Edit Suppliers"));
        // Reaching the list by focus loads nothing.
        QCOMPARE(lblID(form.get())->text(), QString());
        QCOMPARE(shown(form.get(), "txtEdit"), QStringList(11));
        // Two Downs end on the second row, which must load S-2 just as a click would.
        QTest::keyClick(lv, Qt::Key_Down);
        QTest::keyClick(lv, Qt::Key_Down);
        QCOMPARE(lblID(form.get())->text(), QStringLiteral("S-2"));
        QCOMPARE(shown(form.get(), "txtEdit"), second);
        // Typed over the loaded name, so the Return below has something to replace.
        formdriver::type(control<QLineEdit>(form.get(), QStringLiteral("txtEdit(0)")),
                         QStringLiteral("Typed"));
        // Return reloads the current row, throwing away the typed text.
        QTest::keyClick(lv, Qt::Key_Return);
        QCOMPARE(shown(form.get(), "txtEdit"), second);
        // Up moves back to row 0 and loads S-1.
        QTest::keyClick(lv, Qt::Key_Up);
        QCOMPARE(lblID(form.get())->text(), QStringLiteral("S-1"));
        QCOMPARE(shown(form.get(), "txtEdit"), kSupplier);
    }

    // A supplier added while another is loaded for editing: the list, filled again with the
    // new one, shows the loaded supplier chosen still, wherever it stands, and the edit
    // frame keeps what was typed there.
    void anAddKeepsTheLoadedSupplierChosen_data() {
        // The loaded supplier's row: the first, the middle and the last of three.
        QTest::addColumn<int>("row");
        QTest::newRow("the first") << 0;
        QTest::newRow("between others") << 1;
        QTest::newRow("the last") << 2;
    }
    void anAddKeepsTheLoadedSupplierChosen() {
        QFETCH(int, row);
        // Three stored suppliers, S-1 to S-3, so the new one becomes S-4.
        for (int i = 1; i <= 3; ++i) insert(QStringLiteral("S-%1").arg(i), kSupplier);
        auto form = openForm();
        QAbstractItemView* lv = list(form.get());
        clickRow(lv, row);
        // Row n holds S-(n+1) because the list keeps the store's order before any sort.
        const QString loaded = QStringLiteral("S-%1").arg(row + 1);
        QCOMPARE(lblID(form.get())->text(), loaded);
        // Typing in the edit frame, which must survive the list being refilled by the add.
        formdriver::type(box(form.get(), "txtEdit", 0), QStringLiteral("Typed"));
        QStringList added = kSupplier;
        added[0] = QStringLiteral("Newco");
        typeSupplier(form.get(), "txtAdd", added);
        m_messages->answer(ui::Answer::Yes);
        click(form.get(), "cmdSaveAdd");

        QCOMPARE(m_messages->texts(), QStringList{kSavedQuestion});
        // The refill adds S-4 at the end.
        QCOMPARE(keys(lv), (QStringList{"S-1", "S-2", "S-3", "S-4"}));
        // The same row is still selected, and lblID and the typed edit text are unchanged.
        QCOMPARE(formdriver::selectedRow(lv), row);
        QCOMPARE(lblID(form.get())->text(), loaded);
        QCOMPARE(box(form.get(), "txtEdit", 0)->text(), QStringLiteral("Typed"));
    }

    // Clear empties its own frame only: the add frame's Clear leaves the edit frame and
    // the loaded supplier alone, and the other way round.
    void clearEmptiesItsFrame() {
        // Both frames are filled, so each Clear can be checked against the other frame.
        insert(QStringLiteral("S-1"), kSupplier);
        auto form = openForm();
        typeSupplier(form.get(), "txtAdd", kSupplier);
        clickRow(list(form.get()), 0);
        // The add frame's Clear empties only the add frame and puts the focus in its first box.
        click(form.get(), "cmdClearAdd");
        QCOMPARE(shown(form.get(), "txtAdd"), QStringList(11));
        QCOMPARE(form->focusWidget(), box(form.get(), "txtAdd", 0));
        QCOMPARE(shown(form.get(), "txtEdit"), kSupplier);
        QCOMPARE(lblID(form.get())->text(), QStringLiteral("S-1"));

        typeSupplier(form.get(), "txtAdd", kSupplier);
        // The edit frame's Clear empties its boxes and lblID, puts the focus on the list, and
        // leaves the list as it was.
        click(form.get(), "cmdClearEdit");
        QCOMPARE(shown(form.get(), "txtEdit"), QStringList(11));
        QVERIFY(lblID(form.get())->text().isEmpty());
        QCOMPARE(form->focusWidget(), list(form.get()));
        QCOMPARE(shown(form.get(), "txtAdd"), kSupplier);
        QCOMPARE(keys(list(form.get())), QStringList{"S-1"});
        // Neither Clear shows a box.
        QCOMPARE(m_messages->texts(), QStringList());
    }

    // A header click sorts once by what the column holds, the direction flipping on every
    // click; a refill after an update comes in the store's order again.
    void headerClickSorts() {
        // Only the Supplier names differ: S-1 Beta, S-2 Gamma and S-10 Alpha.
        insert(QStringLiteral("S-1"), {"Beta", "a", "c", "s", "z", "p", "", "n", "", "", ""});
        insert(QStringLiteral("S-2"), {"Gamma", "a", "c", "s", "z", "p", "", "n", "", "", ""});
        insert(QStringLiteral("S-10"), {"Alpha", "a", "c", "s", "z", "p", "", "n", "", "", ""});
        auto form = openForm();
        QAbstractItemView* lv = list(form.get());
        // Before any header click the list keeps the store's order.
        QCOMPARE(keys(lv), (QStringList{"S-1", "S-2", "S-10"}));
        // The first click on Supplier Name sorts descending: Gamma, Beta, Alpha.
        formdriver::clickHeader(lv, 1);
        QCOMPARE(keys(lv), (QStringList{"S-2", "S-1", "S-10"}));  // descending first
        // The key column sorts on the number after "S-", so S-2 comes before S-10 where a plain
        // text sort would put S-10 first.
        formdriver::clickHeader(lv, 0);
        QCOMPARE(keys(lv), (QStringList{"S-1", "S-2", "S-10"}));  // by number: S-2 before S-10
        // A second click on the same column reverses it.
        formdriver::clickHeader(lv, 0);
        QCOMPARE(keys(lv), (QStringList{"S-10", "S-2", "S-1"}));

        // In the descending order row 0 is S-10, which is the supplier loaded and updated.
        clickRow(lv, 0);
        m_messages->answer(ui::Answer::Yes);
        click(form.get(), "cmdSaveEdit");
        QCOMPARE(m_messages->texts(), QStringList{kUpdatedQuestion});
        // The refill after the update ignores the earlier sort and comes back in the store's
        // order.
        QCOMPARE(keys(lv), (QStringList{"S-1", "S-2", "S-10"}));
    }
};

// Creates the application object and runs every private slot of the class in order.
QTEST_MAIN(TestSupplierForm)
#include "test_supplier_form.moc"
