#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <memory>

#include "fieldrecords/ApplicationKinds.h"
#include "tests/support/FormDriver.h"
#include "tests/support/StoredValues.h"
#include "tests/support/WindowFolder.h"

class QAbstractButton;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;
class QAbstractItemView;
class QWidget;
class frmMain;

namespace fieldtests {

using fieldrecords::Form;
using fieldrecords::Kind;

QString kindName(Kind kind);   // "Seed", "Chem", "Fert"
QString table(Kind kind);      // "tblSeed", ...
QString keyColumn(Kind kind);  // "SeedID", ...
// A column of the kind's table: "%1Cost" -> "SeedCost".
QString column(Kind kind, const QString& pattern);

// A program folder with three suppliers stored, the main window shown and active, and
// the field application forms opened through its menu items.
class FormFixture {
  public:
    FormFixture();
    ~FormFixture();

    bool isValid() const { return m_folder.isValid(); }
    const testsupport::ProgramFolder& folder() const { return m_folder; }
    frmMain& window() { return *m_window; }

    // Chooses the File or Utilities item of the form; gives the form, or null.
    QWidget* open(Form form);
    QWidget* form() const { return m_form; }

    // The form's controls by name; a missing one ends the test program.
    template <class Control>
    Control* control(const QString& name) const;
    QLineEdit* txt(Kind kind, int index) const;
    QComboBox* cbo(Kind kind, int index) const;
    QAbstractButton* opt(Kind kind, int index) const;
    QAbstractButton* optRate(Kind kind, int index) const;
    QDateEdit* dat(Kind kind) const;
    QTextEdit* rt(Kind kind) const;
    QPushButton* button(const char* prefix, Kind kind) const;  // "cmdSave" -> cmdSaveSeed
    QAbstractItemView* lv(Kind kind) const;
    QLabel* lblID(Kind kind) const;

    // The name of the control that holds the keyboard focus (an editable combo box or a
    // date picker for their inner line edits).
    QString focusName() const;

    // Types `text` into a box as a user does: select all, then the keys.
    void type(QLineEdit* box, const QString& text) const;
    void typeCombo(QComboBox* combo, const QString& text) const;
    void click(QAbstractButton* button) const;
    // A click on the list row whose record number is `key`; false when none shows it.
    bool clickRow(Kind kind, const QString& key) const;
    // The list's row whose record number is `key`, -1 when none or more show it; and the
    // texts it shows, none when no row does.
    int row(Kind kind, const QString& key) const;
    QStringList cells(Kind kind, const QString& key) const;

    // Every field of the panel filled with valid entries.
    void fillValid(Kind kind) const;
    // Every field of the panel emptied and every unit unset; the selection stays.
    void blank(Kind kind) const;

  private:
    testsupport::WindowFolder m_folder;
    std::unique_ptr<frmMain> m_window;
    QWidget* m_form = nullptr;
};

// Stores one record of `kind` directly; `values` names columns by their pattern
// ("%1Cost") or plainly ("FieldName"). Unnamed columns get a complete sample record.
void storeRecord(const testsupport::ProgramFolder& folder, Kind kind, const QString& key,
                 const QVariantMap& values = {});
// The stored record `key` of `kind`, column by plain name.
QVariantMap storedRecord(const testsupport::ProgramFolder& folder, Kind kind, const QString& key);

// The record number of the `number`th record of `kind` a test stores: "SID-1", ...
QString key(Kind kind, int number);
// The stored record `key`, and the edit form in which the farmer clicks its row.
storedvalues::StoredRow storedRow(Kind kind, const QString& key);
storedvalues::EditWindow rowClicked(FormFixture& f, Kind kind, const QString& key);

// The seed types and crop types of the installed database, as the sorted lists show them.
QStringList sortedColumn(const testsupport::ProgramFolder& folder, const QString& sql);

// Saves a grab of `widget` as `name`.png when FURROWMARK_KEEP_SCREENSHOTS_IN names a folder.
void keepScreenshot(QWidget* widget, const QString& name);

}  // namespace fieldtests

#include <QtTest>

template <class Control>
Control* fieldtests::FormFixture::control(const QString& name) const {
    if (!m_form) qFatal("no form open for control %s", qPrintable(name));
    return formdriver::control<Control>(m_form, name);
}
