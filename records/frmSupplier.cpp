/*
 * Builds the supplier window from two white frames side by side. The left frame adds a new
 * supplier, and the right one lists the stored suppliers and updates or deletes the chosen one.
 * Each frame has ten boxes and a notes box built from kFieldTable. Entry i of that table gives box
 * i its caption, width, typing limit and missing-value message, and maps the box to record-array
 * element Name + i and list column Name + i. Adding takes a new record number through
 * recordsave::storeNew and refills the list. Editing works on the row loaded into the right frame,
 * whose number lblID holds.
 */
#include "records/frmSupplier.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QTreeView>

#include "platform/ui/MessageBox.h"
#include "store/RecordLayouts.h"
#include "windowkit/Colours.h"
#include "windowkit/EnterKeyChain.h"
#include "windowkit/FormLayout.h"
#include "windowkit/NotesBox.h"
#include "windowkit/RecordList.h"
#include "windowkit/RecordSave.h"
#include "windowkit/TextLimit.h"
#include "windowkit/Validation.h"
#include "windowkit/modGlobal.h"

namespace {

using formlayout::arrayName;
using formlayout::twipsRect;

// One row of kFieldTable, which describes box i of both frames.
struct Field {
    const char* caption;
    int width;  // twips
    int maxLength;
    const char* missing;  // nullptr: not required
};

namespace Text = crop::SupplierText;
namespace Column = crop::SupplierColumn;

// Box i of either frame: text element Name + i of the record array, list column
// Name + i.
constexpr std::array<Field, frmSupplier::kBoxes> kFieldTable{{
    {"Supplier Name", 3255, 35, "Supplier Name is missing! "},
    {"Address", 3255, 35, "Address is missing! "},
    {"City", 3255, 35, "City is missing! "},
    {"State/Province", 555, 3, "State/Province is missing! "},
    {"Postal Code", 1335, 10, "Postal (ZIP) Code is missing! "},
    {"Telephone", 2055, 25, "Telephone number is missing! "},
    {"FAX Phone", 2055, 25, nullptr},
    {"Contact Name", 3255, 35, "Contact Name is missing! "},
    {"Email Address", 3255, 45, nullptr},
    {"Web Site", 3255, 45, nullptr},
}};
// The loops over Name + i in the record array and in the row mapping rely on the ten boxes lying
// contiguously between the name and the notes in both layouts.
static_assert(Text::Name + frmSupplier::kBoxes == Text::Notes &&
                  Column::Name + frmSupplier::kBoxes == Column::Notes,
              "the boxes stand between the name and the notes");
// Given to every NotesBox as its limit.
constexpr int kNotesLimit = 254;

// The list's cells, as stored.
std::vector<ListColumn> supplierColumns() {
    // Sized to the column count and filled by index, so each column lands in its enumerated slot
    // whatever the order of the assignments.
    std::vector<ListColumn> columns(Column::kCount);
    columns[Column::RecordNumber] = {QStringLiteral("ID"), 700, Qt::AlignLeft,
                                     QStringLiteral("SupplierID")};
    columns[Column::Name] = {QStringLiteral("Supplier Name"), 2500, Qt::AlignHCenter,
                             QStringLiteral("Supplier")};
    columns[Column::Address] = {QStringLiteral("Address"), 2500, Qt::AlignHCenter,
                                QStringLiteral("Address")};
    columns[Column::City] = {QStringLiteral("City"), 2000, Qt::AlignHCenter,
                             QStringLiteral("City")};
    columns[Column::State] = {QStringLiteral("State/Prov"), 1200, Qt::AlignHCenter,
                              QStringLiteral("State")};
    columns[Column::Zip] = {QStringLiteral("Postal Code"), 1500, Qt::AlignHCenter,
                            QStringLiteral("Zip")};
    columns[Column::Phone] = {QStringLiteral("Telephone"), 1200, Qt::AlignHCenter,
                              QStringLiteral("Phone")};
    columns[Column::Fax] = {QStringLiteral("FAX Phone"), 1200, Qt::AlignHCenter,
                            QStringLiteral("FAX")};
    columns[Column::Contact] = {QStringLiteral("Contact Name"), 2000, Qt::AlignHCenter,
                                QStringLiteral("Contact")};
    columns[Column::Email] = {QStringLiteral("Email Address"), 2000, Qt::AlignHCenter,
                              QStringLiteral("Email")};
    columns[Column::Url] = {QStringLiteral("Web SIte"), 2000, Qt::AlignHCenter,
                            QStringLiteral("URL")};
    columns[Column::Notes] = {QStringLiteral("Notes"), 1500, Qt::AlignLeft,
                              QStringLiteral("Notes")};
    return columns;
}

QLabel* newLabel(const QString& name, const QString& caption, const QRect& place, QWidget* parent) {
    return formlayout::fieldLabel(parent, name, caption, place);
}

// A boxed, centred, bold heading across the top of a frame. The callers also use its text as the
// frame's accessible name.
QLabel* frameTitle(const char* name, const char* caption, QWidget* frame) {
    QLabel* title = newLabel(QString::fromLatin1(name), QString::fromLatin1(caption),
                             twipsRect(60, 60, 5115, 315), frame);
    title->setFrameStyle(QFrame::Box | QFrame::Plain);
    title->setAlignment(Qt::AlignCenter);
    title->setFont(formlayout::font(QStringLiteral("Arial Black"), 9.75, true));
    return title;
}

// One of the two frames, white, side by side, without a border: a group to a screen
// reader, named by its heading, so that it tells which half a field is in.
class Frame : public QGroupBox {
  public:
    using QGroupBox::QGroupBox;

  protected:
    // The empty body skips QGroupBox's own border and title drawing.
    void paintEvent(QPaintEvent*) override {}  // the background alone
};

QGroupBox* newFrame(const char* name, int left, QWidget* form) {
    auto* frame = new Frame(form);
    frame->setObjectName(QString::fromLatin1(name));
    // Both frames are 5235 by 7035 twips. The add frame starts at 120, and the edit frame starts
    // at 5520, which is 120 + 5235 plus a 165-twip gap.
    frame->setGeometry(twipsRect(left, 120, 5235, 7035));
    colours::fix(frame, Qt::white);
    return frame;
}

QList<QWidget*> frameButtons(QWidget* frame, const std::vector<formlayout::Command>& commands) {
    return formlayout::commandButtons(
        frame, formlayout::font(QStringLiteral("Verdana"), 8.25, true), commands);
}

// The ten boxes and the notes of one frame with their captions, one row every 300 twips
// from `top`; the labels are named from `labelNumber(i)`, i = 10 for the notes.
struct FrameFields {
    // All null until buildFields stores each box.
    frmSupplier::Boxes boxes{};
    NotesBox* notes = nullptr;
};
// Row i stands at top + 300 * i. In the add frame, top is 540, so box 3 (State/Province) sits at
// 1440, and the notes at row 10 sit at 3540. There labelNumber(3) gives 5, which names the caption
// "Label5".
template <class LabelNumber>
FrameFields buildFields(QWidget* frame, const char* boxName, const char* notesName, int top,
                        int notesHeight, LabelNumber labelNumber) {
    FrameFields fields;
    // The caption stands at x 60, 1815 twips wide, just left of its field at x 1920, and is set as
    // that field's buddy.
    const auto caption = [&](int i, const QString& text, QWidget* buddy) {
        QLabel* label = newLabel(QStringLiteral("Label%1").arg(labelNumber(i)), text,
                                 twipsRect(60, top + 300 * i, 1815, 285), frame);
        label->setBuddy(buddy);
    };
    for (int i = 0; i < frmSupplier::kBoxes; ++i) {
        const Field& field = kFieldTable[static_cast<std::size_t>(i)];
        auto* box = new QLineEdit(frame);
        box->setObjectName(arrayName(boxName, i));
        box->setGeometry(twipsRect(1920, top + 300 * i, field.width, 285));
        // Each box gets its own typing limit from the table, for example 3 for State/Province.
        textlimit::setLimit(box, field.maxLength);
        box->setCursor(Qt::IBeamCursor);
        caption(i, QString::fromLatin1(field.caption), box);
        fields.boxes[static_cast<std::size_t>(i)] = box;
    }
    fields.notes = new NotesBox(kNotesLimit, frame);
    fields.notes->setObjectName(QString::fromLatin1(notesName));
    // The notes box takes the row after the last box, with a height that differs per frame.
    fields.notes->setGeometry(twipsRect(1920, top + 300 * frmSupplier::kBoxes, 3255, notesHeight));
    fields.notes->setFont(formlayout::font(QStringLiteral("Verdana"), 8.25, true));
    caption(frmSupplier::kBoxes, QStringLiteral("Notes"), fields.notes);
    return fields;
}

// Enter in a box moves to the next box, and from the last to the notes.
void chainEnter(QObject* owner, const frmSupplier::Boxes& boxes, NotesBox* notes) {
    // The boxes are chained in table order, with the notes box last.
    QList<QWidget*> fields(boxes.begin(), boxes.end());
    fields << notes;
    (new EnterKeyChain(owner))->chain(fields);
}

// The checks of either frame, in field order.
std::vector<validation::Check> supplierChecks(const frmSupplier::Boxes& boxes) {
    // Only entries with a missing-value message get a check. FAX Phone, Email Address and Web Site
    // have none, so the result holds seven checks.
    std::vector<validation::Check> checks;
    for (std::size_t i = 0; i < boxes.size(); ++i)
        if (kFieldTable[i].missing)
            checks.push_back(
                validation::missing(boxes[i], QString::fromLatin1(kFieldTable[i].missing)));
    return checks;
}

// SupplierRecordArray: the record number, the ten boxes, the notes.
QStringList supplierRecordArray(const QString& number, const frmSupplier::Boxes& boxes,
                                const NotesBox* notes) {
    // Constructed with kLength empty strings, so any element that is not set below is stored as
    // empty text.
    QStringList array(Text::kLength);
    array[Text::RecordNumber] = number;
    for (int i = 0; i < frmSupplier::kBoxes; ++i)
        array[Text::Name + i] = boxes[static_cast<std::size_t>(i)]->text();
    array[Text::Notes] = notes->notes();
    return array;
}

// A stored value in box i, whole, under the box's own typing limit.
void showStored(const frmSupplier::Boxes& boxes, int i, const QString& text) {
    const auto index = static_cast<std::size_t>(i);
    formlayout::setStoredText(boxes[index], text, kFieldTable[index].maxLength);
}

// Each box is emptied through showStored, so the same limit-aware setter serves both loading and
// clearing.
void empty(const frmSupplier::Boxes& boxes, NotesBox* notes) {
    for (int i = 0; i < frmSupplier::kBoxes; ++i) showStored(boxes, i, {});
    notes->clear();
}

// Shared by the update and delete paths as their message when no supplier is loaded.
const QString kNoneSelected = QStringLiteral("No Supplier Record Selected! ");

}  // namespace

frmSupplier::frmSupplier(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmSupplier"));
    formlayout::setUpFixedWindow(this, 10875, 7815);

    // The Tab order runs through the add frame's boxes, notes and buttons, then the edit frame's,
    // then Close, with the list last.
    QList<QWidget*> order = buildAddFrame();
    order << buildEditFrame();
    order << formlayout::commandButtons(
        this, formlayout::font(QStringLiteral("Arial Black"), 9.75, true),
        {{"cmdExit", "Close This Page", twipsRect(3840, 7260, 3195, 435),
          [this] { modGlobal::closeChildWindow(this); }}});
    formlayout::setTabOrder(order << lvSupplier);

    // The load: caption, icon and a fresh record store; the picture; the list.
    modGlobal::loadRecordWindow(this, modGlobal::Clipboard::Keep);
    // A QPixmap loaded from a file it cannot read is null, so the label then shows no picture.
    imgBox->setPixmap(QPixmap(modGlobal::programPath(QStringLiteral("images/farm_01.png"))));
    // Kept for listsRead(), which decides whether the main window opens this window.
    m_listsRead = FillSupplierList();
    txtAdd[0]->setFocus(Qt::OtherFocusReason);
}

QList<QWidget*> frmSupplier::buildAddFrame() {
    fraAdd = newFrame("fraAdd", 120, this);
    Label12 = frameTitle("Label12", "Add New Supplier", fraAdd);
    // Naming the group after its heading tells a screen reader which half a field belongs to.
    fraAdd->setAccessibleName(Label12->text());

    // Label2 to Label11 caption the boxes, Label14 the notes.
    FrameFields fields = buildFields(fraAdd, "txtAdd", "rtAdd", 540, 1095,
                                     [](int i) { return i < kBoxes ? 2 + i : 14; });
    // The built boxes and notes are copied into the members that the handlers use.
    txtAdd = fields.boxes;
    rtAdd = fields.notes;
    chainEnter(this, txtAdd, rtAdd);

    const QList<QWidget*> buttons = frameButtons(
        fraAdd,
        {{"cmdSaveAdd", "&Save", twipsRect(180, 3900, 1515, 315), [this] { cmdSaveAdd_Click(); }},
         {"cmdClearAdd", "&Clear", twipsRect(180, 4320, 1515, 315),
          [this] { cmdClearAdd_Click(); }}});

    // The picture fills the rest of the add frame below the buttons, scaled to the label's size.
    imgBox = new QLabel(fraAdd);
    imgBox->setObjectName(QStringLiteral("imgBox"));
    imgBox->setGeometry(twipsRect(60, 4740, 5115, 2115));
    imgBox->setFrameStyle(QFrame::Box | QFrame::Plain);
    imgBox->setScaledContents(true);
    return QList<QWidget*>(txtAdd.begin(), txtAdd.end()) << rtAdd << buttons;
}

QList<QWidget*> frmSupplier::buildEditFrame() {
    frsEdit = newFrame("frsEdit", 5520, this);
    Label13 = frameTitle("Label13", "Edit Suppliers", frsEdit);
    frsEdit->setAccessibleName(Label13->text());

    lvSupplier = formlayout::listView(frsEdit, QStringLiteral("lvSupplier"),
                                      twipsRect(60, 540, 5115, 1695), Label13->text());
    // The RecordList's rowChosen signal runs lvSupplier_Click, which loads the chosen supplier
    // into this frame.
    m_list = new RecordList(lvSupplier, supplierColumns());
    connect(m_list, &RecordList::rowChosen, this, &frmSupplier::lvSupplier_Click);

    // Label15 to Label24 caption the boxes, Label25 the notes.
    FrameFields fields =
        buildFields(frsEdit, "txtEdit", "rtEdit", 2280, 1575, [](int i) { return 15 + i; });
    txtEdit = fields.boxes;
    rtEdit = fields.notes;
    chainEnter(this, txtEdit, rtEdit);
    // Every field is set from a chosen row, an empty cell emptying its field.
    for (int i = 0; i < kBoxes; ++i)
        m_rowFields.add(Column::Name + i, [this, i](const ListRow& row, int cell) {
            showStored(txtEdit, i, row.stored(cell).toString());
        });
    // The notes column goes to rtEdit through RowFields' own notes mapping.
    m_rowFields.notes(Column::Notes, rtEdit);

    // lblID holds the loaded supplier's record number, and the update and delete paths read it.
    lblID = formlayout::recordNumberLabel(frsEdit, QStringLiteral("lblID"),
                                          twipsRect(3360, 3240, 1815, 255));

    const QList<QWidget*> buttons =
        frameButtons(frsEdit, {{"cmdSaveEdit", "&Update", twipsRect(180, 5700, 1515, 315),
                                [this] { cmdSaveEdit_Click(); }},
                               {"cmdClearEdit", "&Clear", twipsRect(180, 6120, 1515, 315),
                                [this] { cmdClearEdit_Click(); }},
                               {"cmdDeleteEdit", "&Delete", twipsRect(180, 6540, 1515, 315),
                                [this] { cmdDeleteEdit_Click(); }}});
    return QList<QWidget*>(txtEdit.begin(), txtEdit.end()) << rtEdit << buttons;
}

bool frmSupplier::FillSupplierList() { return m_list->fill(&crop::IFurrowmark::LoadSuppliers); }

void frmSupplier::refillList() { m_list->refill(&crop::IFurrowmark::LoadSuppliers, lblID->text()); }

void frmSupplier::cmdSaveAdd_Click() {
    modGlobal::TrimTextBoxes(this);
    if (!validation::run(this, supplierChecks(txtAdd))) return;
    // Unlike the update path, this one checks no loaded record. The record number comes from
    // storeNew and is passed to the lambda.
    const recordsave::Saved outcome = recordsave::storeNew(
        {QStringLiteral("S-"), &crop::IFurrowmark::GetNewSupplierID,
         QStringLiteral("NewSupplierID")},
        [this](crop::IFurrowmark& store, const QString& number) {
            QStringList SupplierRecordArray = supplierRecordArray(number, txtAdd, rtAdd);
            // A failed AddSupplier returns false, which selects the "NOT Saved" message.
            if (!store.AddSupplier(SupplierRecordArray)) return false;
            // Listed before the question, so the new supplier shows while it is asked.
            refillList();
            return true;
        },
        {recordsave::askingAnother(QStringLiteral("New Supplier Record Saved! "),
                                   QStringLiteral("Do you want to add another Supplier record? ")),
         QStringLiteral("Supplier Record was NOT Saved! ")});
    // Only a clearing action is given, because the list was already refilled inside the store
    // step.
    recordsave::afterSave(this, outcome, [this] { cmdClearAdd_Click(); });
}

void frmSupplier::cmdClearAdd_Click() {
    empty(txtAdd, rtAdd);
    // Focus returns to the first box so that the next supplier can be typed at once.
    txtAdd[0]->setFocus(Qt::OtherFocusReason);
}

void frmSupplier::lvSupplier_Click() {
    m_list->loadSelected(lblID, [this](const ListRow& row) { m_rowFields.show(row); });
}

void frmSupplier::cmdSaveEdit_Click() {
    modGlobal::TrimTextBoxes(this);
    // runOnLoaded is given lblID, with kNoneSelected as its message when nothing is loaded, along
    // with the same table checks as the add frame.
    if (!validation::runOnLoaded(this, lblID, kNoneSelected, supplierChecks(txtEdit))) return;
    const recordsave::Saved outcome = recordsave::store(
        [this](crop::IFurrowmark& store) {
            // The array carries lblID's number, and UpdateSupplier also gets the row the list
            // loaded.
            QStringList SupplierRecordArray = supplierRecordArray(lblID->text(), txtEdit, rtEdit);
            return store.UpdateSupplier(SupplierRecordArray, m_list->loadedRow());
        },
        {recordsave::askingAnother(
             QStringLiteral("Supplier Record Updated! "),
             QStringLiteral("Do you want to update another Supplier record? ")),
         QStringLiteral("Supplier Record was NOT Updated! "),
         QStringLiteral("Record Updated Successfully")});
    recordsave::afterSave(
        this, outcome, [this] { cmdClearEdit_Click(); }, [this] { refillList(); });
}

void frmSupplier::cmdClearEdit_Click() {
    // Clearing lblID and the list's choice leaves no supplier loaded, so a later update or delete
    // reports kNoneSelected.
    empty(txtEdit, rtEdit);
    lblID->clear();
    m_list->clearChoice();
    lvSupplier->setFocus(Qt::OtherFocusReason);
}

void frmSupplier::cmdDeleteEdit_Click() {
    // The delete takes lblID's number and the loaded row, and its messages use the Information
    // icon.
    const recordsave::Deletion outcome = recordsave::remove(
        this, lblID->text(), m_list->loadedRow(), &crop::IFurrowmark::DeleteSupplier,
        {kNoneSelected,
         recordsave::askingAnother(
             QStringLiteral("Selected Supplier Record Deleted"),
             QStringLiteral("Do you want to delete another Supplier record? ")),
         QStringLiteral("Selected Supplier Record was NOT Deleted"), ui::Icon::Information});
    recordsave::afterDelete(
        this, outcome, [this] { cmdClearEdit_Click(); }, [this] { refillList(); });
}
