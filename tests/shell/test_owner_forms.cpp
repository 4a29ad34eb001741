/*
 * Drives the first-use and edit owner-profile forms through Qt Test, checking layout, typing,
 * validation, closing, tab and Enter order, label highlighting and what reaches the owner table.
 * Each test function gets a fresh WindowFolder, which it can query, count rows in and read the
 * error log from, and a ScriptedMessages that records each message box and returns a scripted
 * answer. Both are built in init and dropped in cleanup. The program-end hook is replaced once in
 * initTestCase, so a request to end the program only increments m_ends. Helpers in the anonymous
 * namespace find controls by object name and type into the eight boxes, whose indices line up with
 * kColumns and kProfile.
 */
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "shell/frmAddOwner.h"
#include "shell/frmEditOwner.h"
#include "tests/support/FormDriver.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/WindowFolder.h"
#include "windowkit/modGlobal.h"

using testsupport::ScriptedMessages;
using testsupport::WindowFolder;

namespace {

// Selects which form openForm builds; Edit also seeds one stored profile so the form has something
// to load.
enum class Form { FirstUse, Edit };
// The three ways a test asks a form to close, used by the data-driven closing tests.
enum class Way { ExitButton, Escape, CloseBox };

// Owner table column names in box order: kColumns[i] is the column that txtBox(i) is stored in.
const QStringList kColumns{"LName", "FName", "Address", "City",
                           "State", "Zip",   "Email",   "FarmName"};
// A complete valid profile, index-aligned with kColumns, so kProfile[i] is the text for txtBox(i).
const QStringList kProfile{"Lee", "Ann",     "12 Mill Road",    "Brandon",
                           "MB",  "R7A 1A1", "ann@example.org", "Lee's Acres"};
// Fixed AddDate written by insertProfile, so an edit can be shown to keep the original add date.
const QString kAddDate = QStringLiteral("2023-04-01 09:30:00");
// Exact message texts the forms show; the trailing space is part of each expected string.
const QString kSaved = QStringLiteral("Profile Information Saved! ");
const QString kNotSaved = QStringLiteral("Profile Record was NOT Saved! ");
const QString kClosingQuestion = QStringLiteral(
    "This form must be completed before Furrowmark can continue! \r\n\r\n"
    "Do you want to close the Furrowmark program now? ");

// Label looks checked by labelHighlight: kDesigned is the look before a box is ever focused,
// kFocused is the look while its box has focus, and kLeft is the look after focus moves away.
const QColor kDesigned(0, 0, 192);
const QColor kFocused(0, 0, 255);
const QColor kLeft(0, 0, 0);

using formdriver::control;
// Looks up the i-th line edit by its indexed object name, for example i = 3 gives "txtBox(3)".
QLineEdit* box(QWidget* form, int i) {
    return control<QLineEdit>(form, QStringLiteral("txtBox(%1)").arg(i));
}
// Same indexed lookup for the caption label beside box i.
QLabel* label(QWidget* form, int i) {
    return control<QLabel>(form, QStringLiteral("lblData(%1)").arg(i));
}
// Finds a push button by its plain object name, such as "cmdSave".
QPushButton* button(QWidget* form, const char* name) {
    return control<QPushButton>(form, QString::fromLatin1(name));
}

// Reads all eight boxes in index order so a whole form can be compared against a profile list in
// one step.
QStringList boxTexts(QWidget* form) {
    QStringList texts;
    for (int i = 0; i < 8; ++i) texts << box(form, i)->text();
    return texts;
}

// Types each value into its box, replacing what the box held.
void typeProfile(QWidget* form, const QStringList& values) {
    // values must hold at least eight entries. Selecting everything first makes the typed keys
    // replace the old text instead of adding to it.
    for (int i = 0; i < 8; ++i) {
        box(form, i)->selectAll();
        // Typing an empty string sends no keys, so Delete is needed to clear the selected text.
        if (values[i].isEmpty())
            QTest::keyClick(box(form, i), Qt::Key_Delete);
        else
            QTest::keyClicks(box(form, i), values[i]);
    }
}

// True only when the value has the exact yyyy-MM-dd HH:mm:ss shape and lies within 600 seconds of
// the current time, on either side. This lets a stamp set during the test pass without the test
// knowing the exact second.
bool isNowText(const QVariant& value) {
    static const QRegularExpression form(
        QStringLiteral("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}$"));
    const QString text = value.toString();
    const QDateTime stamp = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return form.match(text).hasMatch() && qAbs(stamp.secsTo(QDateTime::currentDateTime())) < 600;
}

// A label's visual state reduced to the two properties the highlight rules change.
struct Look {
    bool bold;
    QColor colour;
};
// Reads boldness from the font and the colour from the WindowText palette role.
Look lookOf(QLabel* label) {
    return {label->font().bold(), label->palette().color(QPalette::WindowText)};
}

}  // namespace

// Each test function runs between init and cleanup, so no database rows, recorded messages or end
// count carry over from one test to the next.
class TestOwnerForms : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowFolder> m_folder;
    // Records the message boxes shown during a test and answers the next question with whatever
    // answer() set.
    std::unique_ptr<ScriptedMessages> m_messages;
    // Number of times the form asked the program to end; reset to zero in init.
    int m_ends = 0;

    // fields must be the eight profile values in kColumns order. OwnerID comes first and the fixed
    // kAddDate last, which fills the ten placeholders.
    void insertProfile(const QString& ownerId, const QVariantList& fields) {
        QVariantList values{ownerId};
        values << fields << kAddDate;
        m_folder->query(
            QStringLiteral("INSERT INTO tblOwner (OwnerID,LName,FName,Address,City,State,"
                           "Zip,Email,FarmName,AddDate) VALUES (?,?,?,?,?,?,?,?,?,?);"),
            values);
    }
    // Stores kProfile under OwnerID F-1, the stored row the edit-form tests start from.
    void insertProfile() {
        QVariantList fields;
        for (const QString& value : kProfile) fields << value;
        insertProfile(QStringLiteral("F-1"), fields);
    }
    // Stops the whole run with qFatal unless the table holds exactly one row, so callers can read
    // a value without choosing a row.
    db::ResultSet storedProfile() {
        db::ResultSet rows = m_folder->query(QStringLiteral("SELECT * FROM tblOwner;"));
        if (rows.rowCount() != 1) qFatal("expected one owner row, found %zu", rows.rowCount());
        return rows;
    }
    // The Edit form loads whatever is stored when it is built, so the profile is inserted before
    // construction. The caller owns the returned window.
    std::unique_ptr<QWidget> openForm(Form form) {
        if (form == Form::FirstUse) return std::make_unique<frmAddOwner>();
        insertProfile();
        return std::make_unique<frmEditOwner>();
    }
    // Waits until the window is active; keyboard and focus checks depend on this and would be
    // unreliable without it.
    static bool showActive(QWidget* form) {
        form->show();
        form->activateWindow();
        return QTest::qWaitForWindowActive(form);
    }
    QStringList shownTexts() const { return m_messages->texts(); }

  private slots:
    // Runs once for the whole suite, so the end hook installed here stays in place for every test
    // and only counts calls.
    void initTestCase() {
        QCoreApplication::setApplicationName(QStringLiteral("Furrowmark"));
        modGlobal::setProgramEnd([this] { ++m_ends; });
    }

    // A fresh WindowFolder per test starts with an empty owner table. The "before" farm name is a
    // marker that shows whether a form changed the global.
    void init() {
        m_folder = std::make_unique<WindowFolder>();
        QVERIFY(m_folder->isValid());
        m_messages = std::make_unique<ScriptedMessages>();
        m_ends = 0;
        modGlobal::strFarmName = QStringLiteral("before");
    }

    void cleanup() {
        m_messages.reset();
        m_folder.reset();
    }

    // Runs the first-use form modally, types a padded profile, and checks that saving closes the
    // dialog with Accepted and stores trimmed values.
    void firstUseStoresProfileAndEndsModal() {
        frmAddOwner dialog;
        QVERIFY(modGlobal::objRecordStore);
        QCOMPARE(dialog.objectName(), QStringLiteral("frmAddOwner"));
        QVERIFY(dialog.windowFlags().testFlag(Qt::FramelessWindowHint));
        // A parentless window stays off the task bar only as a tool window.
        QCOMPARE(dialog.windowType(), Qt::Tool);
        // Expected size is given in twips and converted by the program's own twips function, so
        // the test does not depend on screen density.
        QCOMPARE(dialog.size(), QSize(modGlobal::twips(5550), modGlobal::twips(4485)));
        QCOMPARE(control<QLabel>(&dialog, "Label12")->text(), QStringLiteral("Owner Profile"));
        // Without a title bar, the heading is what a screen reader announces.
        QAccessibleInterface* named = QAccessible::queryAccessibleInterface(&dialog);
        QVERIFY(named);
        QCOMPARE(named->text(QAccessible::Name), QStringLiteral("Owner Profile"));
        QCOMPARE(control<QLabel>(&dialog, "Label1")->text(),
                 QStringLiteral("This only needs to be done on first use"));
        QCOMPARE(button(&dialog, "cmdSave")->text(), QStringLiteral("&Save"));
        QCOMPARE(button(&dialog, "cmdExit")->text(), QStringLiteral("e&Xit"));

        bool shownAfterSave = true;
        // A zero-delay timer runs once the event loop started by exec() is processing. If Save
        // leaves the dialog visible, the lambda rejects it so exec returns and the failure is
        // reported instead of the test hanging.
        QTimer::singleShot(0, &dialog, [&] {
            typeProfile(&dialog, {"  Lee ", " Ann", "12 Mill Road  ", "Brandon", " MB ", "R7A 1A1",
                                  " ann@example.org ", "  Lee's Acres  "});
            QTest::mouseClick(button(&dialog, "cmdSave"), Qt::LeftButton);
            shownAfterSave = dialog.isVisible();
            if (shownAfterSave) dialog.done(QDialog::Rejected);
        });
        // Every box is typed with outer blanks, yet the expected stored values are the trimmed
        // kProfile, so trimming happens on save.
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QVERIFY(!shownAfterSave);

        QCOMPARE(m_messages->shown().size(), 1);
        const ui::Message saved = m_messages->shown().first();
        QCOMPARE(saved.text, kSaved);
        QCOMPARE(saved.title, QStringLiteral("Record Saved Successfully"));
        QCOMPARE(saved.icon, ui::Icon::Exclamation);
        QCOMPARE(saved.buttons, ui::Buttons::Ok);

        // FullName is built as first name, a space, then last name. AddDate must be a current
        // stamp, and ModDate stays null for a new record.
        db::ResultSet row = storedProfile();
        QCOMPARE(row.value("OwnerID").toString(), QStringLiteral("F-1"));
        for (int i = 0; i < 8; ++i) QCOMPARE(row.value(kColumns[i]).toString(), kProfile[i]);
        QCOMPARE(row.value("FullName").toString(), QStringLiteral("Ann Lee"));
        QVERIFY2(isNowText(row.value("AddDate")), qPrintable(row.value("AddDate").toString()));
        QVERIFY(row.value("ModDate").isNull());
        QCOMPARE(modGlobal::strFarmName, QStringLiteral("Lee's Acres"));

        // Hidden, it stays loaded; the program's end closes it without a question.
        dialog.close();
        QCOMPARE(m_messages->shown().size(), 1);
        QCOMPARE(m_ends, 0);
    }

    // Each row gives what is typed, what should be stored, and the expected FullName.
    void storesValuesAsTyped_data() {
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("fullName");

        // newRow copies the list at the moment of the call, so changing noEmail[7] below does not
        // alter the first row.
        QStringList noEmail = kProfile;
        noEmail[6] = QString();
        QTest::newRow("empty e-mail stored empty") << noEmail << noEmail << "Ann Lee";

        QStringList quotes = kProfile;
        quotes[0] = QStringLiteral("O'Neil");
        quotes[7] = QStringLiteral("O'Neil's 'Top' Field");
        // Single quotes must be stored exactly as typed, neither doubled nor removed.
        QTest::newRow("apostrophes stored once") << quotes << quotes << "Ann O'Neil";

        // The padded row expects outer blanks removed, including an e-mail of only spaces stored
        // as empty, while inner blanks are kept.
        const QStringList padded{"  Lee",     "Ann  ", " 12 Mill Road ", "Brandon ", " MB",
                                 "  R7A 1A1", "   ",   " Lee's Acres "};
        noEmail[7] = QStringLiteral("Lee's Acres");
        QTest::newRow("outer blanks dropped, inner kept") << padded << noEmail << "Ann Lee";
    }

    void storesValuesAsTyped() {
        QFETCH(QStringList, typed);
        QFETCH(QStringList, stored);
        QFETCH(QString, fullName);

        frmAddOwner dialog;
        dialog.show();
        typeProfile(&dialog, typed);
        QTest::mouseClick(button(&dialog, "cmdSave"), Qt::LeftButton);

        // Exactly one message is expected, the success text, and a successful save also hides the
        // dialog.
        QCOMPARE(shownTexts(), QStringList{kSaved});
        QVERIFY(!dialog.isVisible());
        db::ResultSet row = storedProfile();
        for (int i = 0; i < 8; ++i) {
            // Empty values must still be stored as empty strings; none of the eight columns may be
            // NULL.
            QVERIFY2(!row.value(kColumns[i]).isNull(), qPrintable(kColumns[i]));
            QCOMPARE(row.value(kColumns[i]).toString(), stored[i]);
        }
        QCOMPARE(row.value("FullName").toString(), fullName);
        QCOMPARE(modGlobal::strFarmName, stored[7]);
        // The boxes show what was saved, quotes single.
        QCOMPARE(boxTexts(&dialog), stored);
    }

    // Boxes are checked in index order 0 to 5, then 7; box 6, the e-mail box, is never reported as
    // missing. A box holding only blanks counts as missing.
    void validationReportsFirstMissingBox_data() {
        QTest::addColumn<QList<int>>("empty");
        QTest::addColumn<QList<int>>("blank");
        QTest::addColumn<int>("reported");
        QTest::addColumn<QString>("message");

        const QStringList messages{"Last Name is missing! ",  "First Name is missing! ",
                                   "Address is missing! ",    "City Name is missing! ",
                                   "State/Prov is missing! ", "Postal Code is missing! "};
        for (int i = 0; i < 6; ++i)
            QTest::newRow(qPrintable(QStringLiteral("box %1 empty").arg(i)))
                << QList<int>{i} << QList<int>{} << i << messages[i];
        // Box 6 has no row of its own because an empty e-mail passes validation; see the
        // storesValuesAsTyped data.
        QTest::newRow("box 7 empty")
            << QList<int>{7} << QList<int>{} << 7 << "Farm Name is missing! ";
        // With boxes 6 and 7 both empty, only box 7 is reported.
        QTest::newRow("farm name and e-mail empty")
            << QList<int>{6, 7} << QList<int>{} << 7 << "Farm Name is missing! ";
        QTest::newRow("all empty")
            << QList<int>{0, 1, 2, 3, 4, 5, 6, 7} << QList<int>{} << 0 << messages[0];
        QTest::newRow("city, postal code, farm name empty")
            << QList<int>{3, 5, 7} << QList<int>{} << 3 << messages[3];
        QTest::newRow("state only blanks") << QList<int>{} << QList<int>{4} << 4 << messages[4];
        // Box 1 holds blanks and box 5 is empty; box 1 comes first in order, so it is the one
        // reported.
        QTest::newRow("blanks before empty") << QList<int>{5} << QList<int>{1} << 1 << messages[1];
    }

    void validationReportsFirstMissingBox() {
        QFETCH(QList<int>, empty);
        QFETCH(QList<int>, blank);
        QFETCH(int, reported);
        QFETCH(QString, message);

        QStringList typed = kProfile;
        // Rows in empty clear the box completely, while rows in blank fill it with three spaces.
        for (int i : empty) typed[i] = QString();
        for (int i : blank) typed[i] = QStringLiteral("   ");

        frmAddOwner dialog;
        dialog.show();
        typeProfile(&dialog, typed);
        QTest::mouseClick(button(&dialog, "cmdSave"), Qt::LeftButton);

        QCOMPARE(m_messages->shown().size(), 1);
        const ui::Message shown = m_messages->shown().first();
        QCOMPARE(shown.text, message);
        QCOMPARE(shown.icon, ui::Icon::Critical);
        QCOMPARE(shown.buttons, ui::Buttons::Ok);
        QCOMPARE(shown.title, QStringLiteral("Furrowmark"));
        // The reported box gets focus and is emptied, so blanks typed there are cleared. Nothing
        // is stored and the farm-name global is left unchanged.
        QCOMPARE(dialog.focusWidget(), box(&dialog, reported));
        QCOMPARE(box(&dialog, reported)->text(), QString());
        QVERIFY(dialog.isVisible());
        QCOMPARE(m_folder->count("tblOwner"), 0);
        QCOMPARE(modGlobal::strFarmName, QStringLiteral("before"));
    }

    // Each closing way is paired with both answers, giving six rows.
    void closingQuestion_data() {
        QTest::addColumn<Way>("way");
        QTest::addColumn<ui::Answer>("answer");
        const std::pair<Way, const char*> ways[]{
            {Way::ExitButton, "eXit"}, {Way::Escape, "Esc"}, {Way::CloseBox, "close"}};
        for (const auto& [way, name] : ways) {
            QTest::newRow(qPrintable(QStringLiteral("%1, No").arg(name))) << way << ui::Answer::No;
            QTest::newRow(qPrintable(QStringLiteral("%1, Yes").arg(name)))
                << way << ui::Answer::Yes;
        }
    }

    // Whatever the way, the form must ask one Yes/No question. No keeps the dialog open, and Yes
    // asks the program to end once. Neither answer stores anything.
    void closingQuestion() {
        QFETCH(Way, way);
        QFETCH(ui::Answer, answer);

        frmAddOwner dialog;
        QTest::keyClicks(box(&dialog, 0), "Lee");
        QTest::keyClicks(box(&dialog, 7), "Lee's Acres");
        // The scripted reply is set before the question is asked, so the message double returns it
        // at once.
        m_messages->answer(answer);
        bool shownAfter = false;
        QTimer::singleShot(0, &dialog, [&] {
            switch (way) {
                case Way::ExitButton:
                    QTest::mouseClick(button(&dialog, "cmdExit"), Qt::LeftButton);
                    break;
                case Way::Escape:
                    // Escape is sent to a box rather than to the dialog, so the key has to reach
                    // the form from a child control.
                    QTest::keyClick(box(&dialog, 0), Qt::Key_Escape);
                    break;
                case Way::CloseBox:
                    dialog.close();
                    break;
            }
            shownAfter = dialog.isVisible();
            if (shownAfter) dialog.done(QDialog::Rejected);  // lets the test go on after No
        });
        // Both answers end exec with Rejected: Yes by closing the dialog, No through the lambda's
        // done call.
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));

        QCOMPARE(m_messages->shown().size(), 1);
        const ui::Message question = m_messages->shown().first();
        QCOMPARE(question.text, kClosingQuestion);
        QCOMPARE(question.title, QStringLiteral("Continue or Exit"));
        QCOMPARE(question.icon, ui::Icon::Question);
        QCOMPARE(question.buttons, ui::Buttons::YesNo);
        QCOMPARE(question.defaultButton, 2);

        // Typed text survives either answer, and the table stays empty because closing never
        // saves.
        const bool stays = answer == ui::Answer::No;
        QCOMPARE(shownAfter, stays);
        QCOMPARE(m_ends, stays ? 0 : 1);
        QCOMPARE(box(&dialog, 0)->text(), QStringLiteral("Lee"));
        QCOMPARE(box(&dialog, 7)->text(), QStringLiteral("Lee's Acres"));
        QCOMPARE(m_folder->count("tblOwner"), 0);
    }

    // In the first-use form box 7 precedes the buttons, while in the edit form the buttons come
    // before box 7. Both orders wrap from the last control back to box 0.
    void tabOrder_data() {
        QTest::addColumn<Form>("form");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("first use")
            << Form::FirstUse
            << QStringList{"txtBox(1)", "txtBox(2)", "txtBox(3)", "txtBox(4)", "txtBox(5)",
                           "txtBox(6)", "txtBox(7)", "cmdSave",   "cmdExit",   "txtBox(0)"};
        QTest::newRow("edit") << Form::Edit
                              << QStringList{"txtBox(1)", "txtBox(2)", "txtBox(3)", "txtBox(4)",
                                             "txtBox(5)", "txtBox(6)", "cmdSave",   "cmdExit",
                                             "txtBox(7)", "txtBox(0)"};
    }

    // Starting from box 0, which must hold initial focus, the test presses Tab once per expected
    // name and records where focus lands.
    void tabOrder() {
        QFETCH(Form, form);
        QFETCH(QStringList, order);

        std::unique_ptr<QWidget> window = openForm(form);
        QVERIFY(showActive(window.get()));
        QCOMPARE(QApplication::focusWidget(), box(window.get(), 0));
        QStringList reached;
        for (int i = 0; i < order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QVERIFY(QApplication::focusWidget());
            reached << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(reached, order);
        // Moving focus alone must never raise a message, including validation.
        QVERIFY(m_messages->shown().isEmpty());
    }

    void enterMovesOnAndSaves_data() {
        QTest::addColumn<Form>("form");
        QTest::newRow("first use") << Form::FirstUse;
        QTest::newRow("edit") << Form::Edit;
    }

    // Return in boxes 0 to 6 moves focus to the next box, Return in box 7 moves to cmdSave, and
    // Return on cmdSave saves. Box contents must not change along the way.
    void enterMovesOnAndSaves() {
        QFETCH(Form, form);

        std::unique_ptr<QWidget> window = openForm(form);
        QVERIFY(showActive(window.get()));
        // The edit form already shows kProfile from the row stored by openForm, so only the
        // first-use form needs typing.
        if (form == Form::FirstUse) typeProfile(window.get(), kProfile);
        QCOMPARE(boxTexts(window.get()), kProfile);

        QWidget* focused = QApplication::focusWidget();
        QCOMPARE(focused, box(window.get(), 0));
        for (int i = 1; i <= 8; ++i) {
            QTest::keyClick(focused, Qt::Key_Return);
            focused = QApplication::focusWidget();
            QVERIFY(focused);
            QCOMPARE(focused->objectName(),
                     i < 8 ? QStringLiteral("txtBox(%1)").arg(i) : QStringLiteral("cmdSave"));
            QVERIFY2(m_messages->shown().isEmpty(), "Enter in a box must not save");
        }
        QCOMPARE(boxTexts(window.get()), kProfile);

        // The ninth Return is pressed on cmdSave. ModDate is null only when the record was added
        // by the first-use form, while an edit stamps it.
        QTest::keyClick(focused, Qt::Key_Return);
        QCOMPARE(shownTexts(), QStringList{kSaved});
        QVERIFY(!window->isVisible());
        db::ResultSet row = storedProfile();
        QCOMPARE(row.value("FarmName").toString(), kProfile[7]);
        QCOMPARE(row.value("ModDate").isNull(), form == Form::FirstUse);
    }

    // Uses the keypad Enter key instead of Return, checking that it walks the same path. With
    // every box empty, the first press that can save reports box 0 and sends focus back to it.
    void enterInEmptyFormReportsFirstBox() {
        frmAddOwner dialog;
        QVERIFY(showActive(&dialog));
        for (int i = 0; i < 8; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
        QCOMPARE(QApplication::focusWidget(), button(&dialog, "cmdSave"));
        QVERIFY(m_messages->shown().isEmpty());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
        QCOMPARE(shownTexts(), QStringList{"Last Name is missing! "});
        QCOMPARE(QApplication::focusWidget(), box(&dialog, 0));
    }

    // On show, label 0 has the focused look and all others have the designed look. Focus moves by
    // Tab or mouse click each switch the labels involved.
    void labelHighlight() {
        frmAddOwner dialog;
        QVERIFY(showActive(&dialog));
        auto look = [&](int i) { return lookOf(label(&dialog, i)); };
        auto check = [](Look actual, bool bold, const QColor& colour) {
            return actual.bold == bold && actual.colour == colour;
        };

        QVERIFY(check(look(0), true, kFocused));
        for (int i = 1; i < 8; ++i)
            QVERIFY2(check(look(i), true, kDesigned), qPrintable(QString::number(i)));

        QTest::keyClick(box(&dialog, 0), Qt::Key_Tab);
        QVERIFY(check(look(0), false, kLeft));
        QVERIFY(check(look(1), true, kFocused));
        QVERIFY(check(look(2), true, kDesigned));

        QTest::mouseClick(box(&dialog, 5), Qt::LeftButton);
        QVERIFY(check(look(1), false, kLeft));
        QVERIFY(check(look(5), true, kFocused));

        // Refocusing box 0 restores the focused look on its label even though it was left before.
        QTest::mouseClick(box(&dialog, 0), Qt::LeftButton);
        QVERIFY(check(look(0), true, kFocused));
        QVERIFY(check(look(5), false, kLeft));
        // A label once left never shows the designed look again.
        QVERIFY(check(look(1), false, kLeft));
    }

    // Width is in twips. limit is the most characters the box accepts by typing or pasting.
    void boxesAndLabels_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("width");
        QTest::newRow("0") << 0 << "Last Name" << 35 << 3495;
        QTest::newRow("1") << 1 << "First Name" << 35 << 3495;
        QTest::newRow("2") << 2 << "Address" << 35 << 3495;
        QTest::newRow("3") << 3 << "City" << 35 << 3495;
        QTest::newRow("4") << 4 << "State/Prov" << 3 << 615;
        QTest::newRow("5") << 5 << "Postal Code" << 10 << 2115;
        QTest::newRow("6") << 6 << "Email Address" << 45 << 3495;
        QTest::newRow("7") << 7 << "Farm Name" << 35 << 3495;
    }

    // Checks caption, buddy, accessible name, geometry and input limit for one box.
    void boxesAndLabels() {
        QFETCH(int, index);
        QFETCH(QString, caption);
        QFETCH(int, limit);
        QFETCH(int, width);

        frmAddOwner dialog;
        dialog.show();
        QLabel* lbl = label(&dialog, index);
        QLineEdit* txt = box(&dialog, index);
        QCOMPARE(lbl->text(), caption);
        QCOMPARE(lbl->buddy(), txt);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(txt);
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Name), caption);
        // Box i sits 360 twips below box i - 1, starting at 600; for example index 3 gives a top
        // of twips(1680).
        QCOMPARE(txt->geometry(), QRect(modGlobal::twips(1920), modGlobal::twips(600 + 360 * index),
                                        modGlobal::twips(width), modGlobal::twips(315)));
        QCOMPARE(lbl->geometry().top(), txt->geometry().top());

        // Five extra characters are typed beyond the limit, for example 40 for a limit of 35, and
        // only the first limit characters remain.
        QTest::keyClicks(txt, QString(limit + 5, QLatin1Char('w')));
        QCOMPARE(txt->text(), QString(limit, QLatin1Char('w')));

        // A paste that the limit cuts inside an emoji's surrogate pair keeps it out whole.
        const QString corn = QStringLiteral("\U0001F33D");
        // The emoji takes two UTF-16 units, so fits is limit - 1 units long and the pasted text is
        // limit + 1. For limit 35 that means 34 and 36; the cut at 35 falls inside the second
        // emoji, and the box ends with fits.
        const QString fits = QString(limit - 3, QLatin1Char('w')) + corn;
        txt->selectAll();
        QGuiApplication::clipboard()->setText(fits + corn);
        QTest::keyClick(txt, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(txt->text(), fits);
    }

    // Each row lists the stored rows to insert and the eight texts the edit form should show.
    void editFormLoadsStoredProfile_data() {
        QTest::addColumn<QList<QVariantList>>("rows");
        QTest::addColumn<QStringList>("shown");

        QVariantList profile;
        for (const QString& value : kProfile) profile << value;
        QTest::newRow("stored profile") << QList<QVariantList>{profile} << kProfile;

        // Null Address and Email columns must load as empty boxes.
        QVariantList nulls = profile;
        nulls[6] = QVariant();
        nulls[2] = QVariant();
        QStringList blanks = kProfile;
        blanks[6] = blanks[2] = QString();
        QTest::newRow("null values leave boxes empty") << QList<QVariantList>{nulls} << blanks;

        // With no stored row, all eight boxes start empty and no message is raised.
        QTest::newRow("no profile") << QList<QVariantList>{} << QStringList(8);

        // With two rows, non-null values from the later row replace the earlier one's values, and
        // its nulls leave the earlier values in place.
        QVariantList second = nulls;
        second[0] = QStringLiteral("Second");
        QStringList lastWins = kProfile;
        lastWins[0] = QStringLiteral("Second");
        QTest::newRow("two rows: last one's values, nulls keep the first's")
            << QList<QVariantList>{profile, second} << lastWins;

        // The input limits apply only to typing, so longer stored text is loaded without being
        // cut.
        QVariantList longer = profile;
        longer[4] = QStringLiteral("MBXX");
        longer[7] = QString(40, QLatin1Char('f'));
        QStringList whole = kProfile;
        whole[4] = QStringLiteral("MBXX");
        whole[7] = QString(40, QLatin1Char('f'));
        QTest::newRow("stored text beyond the typing limit shown whole")
            << QList<QVariantList>{longer} << whole;
    }

    // Besides box contents, checks the edit form's fixed size, heading and absence of the
    // first-use note. The icon is checked only when its image file is present.
    void editFormLoadsStoredProfile() {
        QFETCH(QList<QVariantList>, rows);
        QFETCH(QStringList, shown);

        for (qsizetype i = 0; i < rows.size(); ++i)
            insertProfile(QStringLiteral("F-%1").arg(i + 1), rows[i]);
        frmEditOwner form;
        QCOMPARE(form.objectName(), QStringLiteral("frmEditOwner"));
        QCOMPARE(form.windowTitle(), QStringLiteral("Furrowmark  -  4.2.2"));
        QCOMPARE(form.minimumSize(), QSize(modGlobal::twips(5550), modGlobal::twips(4170)));
        QCOMPARE(form.maximumSize(), form.minimumSize());
        if (QFile::exists(m_folder->filePath("images/quillfen.png")))
            QVERIFY(!form.windowIcon().isNull());
        QCOMPARE(control<QLabel>(&form, "Label12")->text(), QStringLiteral("Edit Owner Profile"));
        QVERIFY(!form.findChild<QLabel*>("Label1"));
        QVERIFY(modGlobal::objRecordStore);
        // Loading the profile must leave the shared result set unused and restore the arrow
        // cursor.
        QVERIFY(!modGlobal::rsShared.ran());
        QCOMPARE(form.cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(boxTexts(&form), shown);
        QVERIFY(m_messages->shown().isEmpty());
    }

    // Hosts the edit form in an MDI sub-window that deletes itself on close, so a successful save
    // can be detected by the sub-window being destroyed.
    void editFormSavesChanges() {
        insertProfile();
        QMdiArea area;
        // addSubWindow reparents the form, so the sub-window owns it and the raw pointer must not
        // be deleted here.
        auto* form = new frmEditOwner;
        QPointer<QMdiSubWindow> sub = area.addSubWindow(form);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        area.show();
        sub->show();

        QStringList changed = kProfile;
        changed[0] = QStringLiteral("Leigh");
        changed[6] = QString();
        changed[7] = QStringLiteral("Prairie O'View");
        typeProfile(form, changed);
        QTest::mouseClick(button(form, "cmdSave"), Qt::LeftButton);

        QCOMPARE(m_messages->shown().size(), 1);
        QCOMPARE(m_messages->shown().first().text, kSaved);
        QCOMPARE(m_messages->shown().first().title, QStringLiteral("Record Saved Successfully"));
        // Runs pending deleteLater calls so the QPointer clears if the save closed the sub-window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(sub.isNull());

        // The edit updates the existing row: OwnerID and AddDate stay as inserted, ModDate gets a
        // current stamp, and FullName follows the new last name.
        db::ResultSet row = storedProfile();
        for (int i = 0; i < 8; ++i) QCOMPARE(row.value(kColumns[i]).toString(), changed[i]);
        QCOMPARE(row.value("FullName").toString(), QStringLiteral("Ann Leigh"));
        QCOMPARE(row.value("OwnerID").toString(), QStringLiteral("F-1"));
        QCOMPARE(row.value("AddDate").toString(), kAddDate);
        QVERIFY2(isNowText(row.value("ModDate")), qPrintable(row.value("ModDate").toString()));
        QCOMPARE(modGlobal::strFarmName, QStringLiteral("Prairie O'View"));
    }

    void editFormLeavesWithoutSaving_data() {
        QTest::addColumn<Way>("way");
        QTest::newRow("eXit") << Way::ExitButton;
        QTest::newRow("close box") << Way::CloseBox;
    }

    // Leaving by eXit or by closing the sub-window must discard the typed change without asking,
    // leave the stored row and ModDate as they were, and keep the farm-name global unchanged.
    void editFormLeavesWithoutSaving() {
        QFETCH(Way, way);
        insertProfile();
        QMdiArea area;
        auto* form = new frmEditOwner;
        QPointer<QMdiSubWindow> sub = area.addSubWindow(form);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        area.show();
        sub->show();

        QTest::keyClicks(box(form, 7), " changed");
        if (way == Way::ExitButton)
            QTest::mouseClick(button(form, "cmdExit"), Qt::LeftButton);
        else
            sub->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(sub.isNull());
        QVERIFY(m_messages->shown().isEmpty());
        QCOMPARE(storedProfile().value("FarmName").toString(), kProfile[7]);
        QVERIFY(storedProfile().value("ModDate").isNull());
        QCOMPARE(modGlobal::strFarmName, QStringLiteral("before"));
    }

    // member names the record-store call expected in the error report; an empty member means only
    // the final message is expected.
    void failedSaveKeepsForm_data() {
        QTest::addColumn<Form>("form");
        QTest::addColumn<bool>("removeDatabase");
        QTest::addColumn<QString>("member");
        QTest::newRow("first use, database gone") << Form::FirstUse << true << "AddOwner";
        QTest::newRow("first use, no store instance") << Form::FirstUse << false << "";
        QTest::newRow("edit, database gone") << Form::Edit << true << "UpdateOwner";
        QTest::newRow("edit, no store instance") << Form::Edit << false << "";
    }

    // Makes the save fail either by deleting the database file after the form opens or by dropping
    // the global record store. Either way the form must stay open with the typed values.
    void failedSaveKeepsForm() {
        QFETCH(Form, form);
        QFETCH(bool, removeDatabase);
        QFETCH(QString, member);

        // For Edit, the row is inserted and loaded before the database is removed, so the form
        // still shows a profile.
        std::unique_ptr<QWidget> window = openForm(form);
        window->show();
        if (removeDatabase)
            QVERIFY(QFile::remove(m_folder->databasePath()));
        else
            modGlobal::objRecordStore.reset();
        QStringList typed = kProfile;
        typed[7] = QStringLiteral("New 'Farm'");
        typeProfile(window.get(), typed);
        QTest::mouseClick(button(window.get(), "cmdSave"), Qt::LeftButton);

        const QList<ui::Message> shown = m_messages->shown();
        // A missing database produces an extra error message ending in the failing call's name,
        // plus a matching error-log entry. The last message is always the not-saved notice.
        QCOMPARE(shown.size(), member.isEmpty() ? 1 : 2);
        if (!member.isEmpty()) {
            QVERIFY2(shown.first().text.endsWith(QStringLiteral("Function: ") + member),
                     qPrintable(shown.first().text));
            QVERIFY(m_folder->errorLog().contains(member + QStringLiteral(" - DLL Function")));
        }
        QCOMPARE(shown.last().text, kNotSaved);
        QCOMPARE(shown.last().icon, ui::Icon::Critical);
        QCOMPARE(shown.last().buttons, ui::Buttons::Ok);
        QCOMPARE(shown.last().title, QStringLiteral("Furrowmark"));

        QVERIFY(window->isVisible());
        QCOMPARE(boxTexts(window.get()), typed);
        // The farm-name global is expected to hold the typed value even though nothing was stored,
        // and the program is not asked to end.
        QCOMPARE(modGlobal::strFarmName, typed[7]);
        QCOMPARE(m_ends, 0);
    }
};

QTEST_MAIN(TestOwnerForms)
#include "test_owner_forms.moc"
