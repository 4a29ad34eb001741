// The edit form of seeding, chemical and fertilizer records: texts and notes the user did
// not change go back as they were stored, and those typed or pasted are cut between whole
// characters.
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

class EditFormTextsTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { QCoreApplication::setApplicationName(QStringLiteral("Furrowmark")); }
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // Values longer than a box's typing limit are shown whole and stored whole.
    void longStoredValuesKeptWhole() {
        FormFixture f;
        QVERIFY(f.isValid());
        const QString note(300, QLatin1Char('n'));
        storeRecord(f.folder(), Kind::Seed, QStringLiteral("SID-1"),
                    {{"%1Cost", 1234567.89}, {"Notes", note}, {"%1Amount", 1234567}});
        ScriptedMessages messages;
        QVERIFY(f.open(Form::Edit));
        QVERIFY(f.clickRow(Kind::Seed, QStringLiteral("SID-1")));
        QCOMPARE(f.txt(Kind::Seed, 4)->text(), QStringLiteral("1,234,567.89"));
        QCOMPARE(f.txt(Kind::Seed, 3)->text(), QStringLiteral("1234567"));
        QCOMPARE(f.rt(Kind::Seed)->toPlainText(), note);
        f.click(f.button("cmdSave", Kind::Seed));
        QCOMPARE(messages.shown().size(), 1);
        const QVariantMap stored = storedRecord(f.folder(), Kind::Seed, QStringLiteral("SID-1"));
        QCOMPARE(stored.value(QStringLiteral("SeedCost")).toDouble(), 1234567.89);
        QCOMPARE(stored.value(QStringLiteral("SeedAmount")).toInt(), 1234567);
        QCOMPARE(stored.value(QStringLiteral("Notes")).toString(), note);
        // Cleared, the boxes take their own limits again.
        f.type(f.txt(Kind::Seed, 4), QStringLiteral("123456789012"));
        QCOMPARE(f.txt(Kind::Seed, 4)->text(), QStringLiteral("1234567890"));
    }

    // Notes that the notes box shows otherwise than stored (other line breaks, Unicode
    // separators, a no-break space) are stored back exactly by an unchanged update.
    void unchangedNotesStoredAsTheyWere_data() {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("notes");
        for (Kind kind : fieldrecords::kKinds)
            for (const storedvalues::Text& note : storedvalues::hostileNotes())
                QTest::newRow(qPrintable(kindName(kind) + QStringLiteral(": ") + note.name))
                    << kind << note.value;
    }
    void unchangedNotesStoredAsTheyWere() {
        QFETCH(Kind, kind);
        QFETCH(QString, notes);
        FormFixture f;
        QVERIFY(f.isValid());
        storeRecord(f.folder(), kind, key(kind, 1), {{"Notes", notes}});
        saveUnchangedKeepsRecord(f, kind, key(kind, 1));
        QCOMPARE(storedRecord(f.folder(), kind, key(kind, 1)).value("Notes").toString(), notes);
    }

    // An edited note keeps the characters the edit did not touch.
    void editedNotesKeepWhatWasNotTouched_data() {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("notes");
        QTest::addColumn<storedvalues::NoteEdit>("edit");
        QTest::addColumn<QString>("edited");
        for (Kind kind : fieldrecords::kKinds)
            for (const storedvalues::EditedNote& note : storedvalues::editedNotes())
                QTest::newRow(qPrintable(kindName(kind) + QStringLiteral(": ") + note.name))
                    << kind << note.stored << note.edit << note.edited;
    }
    void editedNotesKeepWhatWasNotTouched() {
        QFETCH(Kind, kind);
        QFETCH(QString, notes);
        QFETCH(storedvalues::NoteEdit, edit);
        QFETCH(QString, edited);
        FormFixture f;
        QVERIFY(f.isValid());
        storeRecord(f.folder(), kind, key(kind, 1), {{"Notes", notes}});
        ScriptedMessages messages;
        storedvalues::expectEditedNoteStored(f.folder(), messages, storedRow(kind, key(kind, 1)),
                                             rowClicked(f, kind, key(kind, 1)),
                                             "rt" + kindName(kind), "Notes", edit, edited);
    }

    // Letters and a character of several UTF-16 units pasted or typed at the limit of a
    // one-line box, an editable combo box and the notes box: only whole characters arrive,
    // and the record saves.
    void wholeCharactersAtTheLimit_data() {
        storedvalues::wholeCharactersColumns();
        QTest::addColumn<Kind>("kind");
        for (Kind kind : fieldrecords::kKinds) {
            const QString name = kindName(kind);
            const QByteArray field = ("txt" + name + "(0)").toLatin1();
            const QByteArray crop = ("cbo" + name + "(1)").toLatin1();
            const QByteArray notes = ("rt" + name).toLatin1();
            storedvalues::wholeCharactersRows(name + QStringLiteral(": "),
                                              {{field.constData(), "FieldName", 35},
                                               {crop.constData(), "FieldCrop", 32767},
                                               {notes.constData(), "Notes", 254}},
                                              [kind](QTestData& row) { row << kind; });
        }
    }
    void wholeCharactersAtTheLimit() {
        QFETCH(Kind, kind);
        FormFixture f;
        QVERIFY(f.isValid());
        storeRecord(f.folder(), kind, key(kind, 1));
        ScriptedMessages messages;
        storedvalues::expectWholeCharactersStored(
            f.folder(), messages, storedRow(kind, key(kind, 1)), rowClicked(f, kind, key(kind, 1)));
    }

    // Frame marks pasted and typed into one note leave nothing in the notes box that reaches
    // the notes of the records clicked after it.
    void notesStoredInTurn_data() {
        QTest::addColumn<Kind>("kind");
        for (Kind kind : fieldrecords::kKinds) QTest::newRow(qPrintable(kindName(kind))) << kind;
    }
    void notesStoredInTurn() {
        QFETCH(Kind, kind);
        FormFixture f;
        QVERIFY(f.isValid());
        const QList<storedvalues::EditedNote> notes = storedvalues::notesInTurn();
        QStringList keys;
        for (qsizetype i = 0; i < notes.size(); ++i) {
            keys << key(kind, static_cast<int>(i) + 1);
            storeRecord(f.folder(), kind, keys.last(), {{"Notes", notes[i].stored}});
        }
        ScriptedMessages messages;
        QWidget* form = f.open(Form::Edit);
        QVERIFY(form);
        const auto clickRecord = [&f, kind](const QString& record) {
            QVERIFY(f.clickRow(kind, record));
        };
        const QString name = kindName(kind);
        storedvalues::expectNotesStoredInTurn(f.folder(), messages, storedRow(kind, QString()),
                                              form, clickRecord, "cmdSave" + name, "rt" + name,
                                              "Notes", keys, notes);
    }

    // A combo box text longer than a line edit takes is stored back whole.
    void unchangedComboTextsKeepTheirLength_data() {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("column");
        for (Kind kind : fieldrecords::kKinds)
            for (const char* column : {"%1Type", "Supplier", "FieldCrop"})
                QTest::newRow(qPrintable(kindName(kind) + QStringLiteral(": ") +
                                         fieldtests::column(kind, QString::fromLatin1(column))))
                    << kind << QString::fromLatin1(column);
    }
    void unchangedComboTextsKeepTheirLength() {
        QFETCH(Kind, kind);
        QFETCH(QString, column);
        FormFixture f;
        QVERIFY(f.isValid());
        const QString text = storedvalues::longComboText(QLatin1Char('c'));
        storeRecord(f.folder(), kind, key(kind, 1), {{column, text}});
        saveUnchangedKeepsRecord(f, kind, key(kind, 1));
        QCOMPARE(storedRecord(f.folder(), kind, key(kind, 1))
                     .value(fieldtests::column(kind, column))
                     .toString()
                     .size(),
                 text.size());
        // Cleared, a combo box takes the line edit's own limit again.
        QCOMPARE(textlimit::limit(f.cbo(kind, 0)->lineEdit()), 32767);
    }
};

QTEST_MAIN(EditFormTextsTest)
#include "test_field_edit_texts.moc"
