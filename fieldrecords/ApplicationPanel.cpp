/*
 * Builds one seeding, chemical or fertilizer panel of the add or edit form, taking every
 * kind-specific caption, tooltip, message, unit group and store member from the ApplicationKind
 * table and every form-specific measure from formSpec. The constructor builds in a fixed order:
 * the list (edit form only), the fields, the unit groups, the buttons, and last the map from list
 * columns to controls, which needs all of them. Saving trims the boxes, runs the checks, turns the
 * controls into a Record and hands it to the kind's add or update member through recordsave.
 * Deleting hands the loaded row to the remove member. The txt, cbo, opt and optRate controls are
 * shared by the checks, record building, clearing and row copying.
 */
#include "fieldrecords/ApplicationPanel.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>
#include <tuple>
#include <utility>

#include "platform/ui/MessageBox.h"
#include "store/RecordLayouts.h"
#include "windowkit/Colours.h"
#include "windowkit/DatePicker.h"
#include "windowkit/Dates.h"
#include "windowkit/EnterKeyChain.h"
#include "windowkit/FormLayout.h"
#include "windowkit/NotesBox.h"
#include "windowkit/NumberBox.h"
#include "windowkit/PickList.h"
#include "windowkit/RecordList.h"
#include "windowkit/RecordSave.h"
#include "windowkit/TextLimit.h"
#include "windowkit/modGlobal.h"

namespace fieldrecords {
namespace {

using formlayout::arrayName;
using formlayout::kDarkBlue;
using formlayout::twipsRect;

// The rows of the fields on the add form, top to bottom; the edit form has the same rows
// lower down, below its list.
enum Row {
    FieldNameRow,
    TypeRow,
    NumberRow,
    ManufacturerRow,
    SupplierRow,
    QuantityRow,
    CostRow,
    CropRow,
    ApplicatorRow,
    RateRow,
    AcresRow,
    DateRow,
    NotesRow,
    // kRows is the count of rows, 13, and sizes kRowTop, so a new row goes before it and needs a
    // top of its own there.
    kRows
};
// Tops in twips, one per Row in the enum's order. The edit form adds FormSpec::rowOffset to each,
// so the type row stands at 840 plus that offset.
constexpr std::array<int, kRows> kRowTop{540,  840,  1200, 1500, 1800, 2160, 2460,
                                         2760, 3120, 3420, 3720, 4020, 4320};

// The typing limit of each text box, by index.
constexpr std::array<int, 8> kTypingLimit{35, 35, 35, 5, 10, 35, 6, 5};

// Labels span 60 to 1500 twips, and fields start 60 twips to the right of that, at 1560.
constexpr int kLabelLeft = 60;
constexpr int kLabelWidth = 1440;
constexpr int kFieldLeft = 1560;
// Text boxes, labels and radio buttons are 255 twips high; combo boxes are 60 taller, at 315.
constexpr int kBoxHeight = 255;
constexpr int kComboHeight = 315;
// The per-acre frame's place in the panel; its buttons' lefts in ApplicationKind::rateUnits are
// measured inside this frame.
constexpr int kRateFrameLeft = 2220;
constexpr int kRateFrameWidth = 2475;

// These tooltips are the same for all three kinds; the kind-specific ones come from
// ApplicationKind.
const QString kFieldNameTip = QStringLiteral(" Name or location of this field ");
const QString kCropTip = QStringLiteral(" Select Crop Type from list ");
const QString kNotesTip = QStringLiteral(" Miscellaneous notes - 250 characters max! ");

// The bounds handed to the date picker's setDateRange in buildFields.
const QDate kEarliestDate(2006, 12, 31);
const QDate kLatestDate(9999, 12, 31);

// No button of the group chosen: an exclusive group keeps its checked button checked.
void unsetUnits(QButtonGroup* group) {
    // The per-acre group is never made for a kind without per-acre units, so clear and
    // copySelectedRow can pass null here.
    if (!group) return;
    // An exclusive group will not let its checked button be unchecked, so exclusivity is off while
    // the buttons are cleared and is turned back on after.
    group->setExclusive(false);
    for (QAbstractButton* button : group->buttons()) button->setChecked(false);
    group->setExclusive(true);
}

// The button whose caption is `unit`, compared exactly; none matching leaves the group.
void chooseUnit(const QList<QAbstractButton*>& group, const QString& unit) {
    // The match is case-sensitive and counts blanks, so a stored unit that differs from a caption
    // only in case matches nothing; callers unset the group first so that nothing stays chosen
    // then.
    for (QAbstractButton* button : group) {
        if (button->text() != unit) continue;
        button->setChecked(true);
        return;
    }
}

// Returns the checked button's caption, or an empty string when none is checked; on save, the
// noneChosen checks have already made sure one is.
QString chosenUnit(const QList<QAbstractButton*>& group) {
    for (const QAbstractButton* button : group)
        if (button->isChecked()) return button->text();
    return {};
}

}  // namespace

ApplicationPanel::ApplicationPanel(Kind kind, Form form, QWidget* parent)
    : QFrame(parent), m_kind(applicationKind(kind)), m_form(form) {
    const FormSpec& spec = formSpec(m_form);
    // The panel's name is "fra" plus the kind's name, for example fraSeed.
    setObjectName(QStringLiteral("fra") + m_kind.name);
    setFrameStyle(QFrame::NoFrame);
    // Left and width come from the kind; top and height come from the form.
    setGeometry(twipsRect(m_kind.frameLeft, spec.panelTop, m_kind.frameWidth, spec.panelHeight));
    colours::fix(this, Qt::white);

    // The list is made first, so it comes before the fields among the panel's children.
    if (m_form == Form::Edit) buildList();
    buildFields();
    buildUnits();
    buildButtons();
    // list exists only when buildList ran, that is, on the edit form. The row map must come after
    // the fields and unit groups that it points to.
    if (list) buildRowFields();

    // Only the first button of each unit group joins the tab order, matching the focus policy set
    // in buildUnits. opt.first() needs every kind to have at least one quantity unit.
    m_tabOrder = {txt[FieldName], cbo[Type],       txt[Number], txt[Manufacturer],
                  cbo[Supplier],  txt[Quantity],   opt.first(), txt[Cost],
                  cbo[Crop],      txt[Applicator], txt[Rate]};
    if (!optRate.isEmpty()) m_tabOrder << optRate.first();
    m_tabOrder << txt[Acres] << dat << rt;
    // The buttons are added in the form spec's order, so each form tabs through its own set.
    for (const PanelButton& button : spec.buttons) {
        switch (button.which) {
            case PanelButton::Save:
                m_tabOrder << cmdSave;
                break;
            case PanelButton::Clear:
                m_tabOrder << cmdClear;
                break;
            case PanelButton::Delete:
                m_tabOrder << cmdDelete;
                break;
        }
    }

    // The chain holds the boxes, the combos and the date picker, but not the unit buttons, the
    // notes or the command buttons.
    auto* keys = new EnterKeyChain(this);
    keys->chain({txt[FieldName], cbo[Type], txt[Number], txt[Manufacturer], cbo[Supplier],
                 txt[Quantity], txt[Cost], cbo[Crop], txt[Applicator], txt[Rate], txt[Acres], dat});

    formlayout::onClick(cmdSave, [this] { save(); });
    formlayout::onClick(cmdClear, [this] { clear(); });
    // cmdDelete is made only when the form spec names a Delete button, hence the check.
    if (cmdDelete) formlayout::onClick(cmdDelete, [this] { deleteRecord(); });
    // Choosing a row in the list copies that record into the fields below it.
    if (list) connect(list, &RecordList::rowChosen, this, &ApplicationPanel::copySelectedRow);
    if (m_form == Form::Add && m_kind.typePicksCrop)
        picklist::onPick(cbo[Type], [this](int index) { pickCropForType(index); });
}

void ApplicationPanel::buildList() {
    // The list sits at a fixed top of 540 twips and is 1635 high, with the kind's own width and
    // the columns from listColumns.
    lv = formlayout::listView(this, QStringLiteral("lv") + m_kind.name,
                              twipsRect(60, 540, m_kind.listWidth, 1635), m_kind.title);
    list = new RecordList(lv, listColumns(m_kind.kind));
}

void ApplicationPanel::buildFields() {
    // Every top below is kRowTop plus this offset, which moves the rows below the list on the edit
    // form.
    const int offset = formSpec(m_form).rowOffset;
    const auto top = [offset](Row row) { return kRowTop[row] + offset; };
    const bool add = m_form == Form::Add;
    const QString& name = m_kind.name;

    auto* title = new QLabel(m_kind.title, this);
    // The title's width differs per form; its place and height do not.
    title->setGeometry(twipsRect(60, 120, m_kind.titleWidth.of(m_form), 315));
    title->setFrameStyle(QFrame::Box | QFrame::Plain);
    title->setAlignment(Qt::AlignCenter);
    title->setFont(formlayout::font("Verdana", 9.75, true));
    colours::setText(title, kDarkBlue);

    // Each label goes in the label column at its row's top. Its tooltip is set only on the add
    // form, so edit-form labels show none even when a tooltip is passed.
    const auto caption = [&](Row row, const QString& text, QWidget* field,
                             const QString& tooltip = {}) {
        QLabel* label = formlayout::fieldLabel(
            this, {}, text, twipsRect(kLabelLeft, top(row), kLabelWidth, kBoxHeight));
        // The label names its field for a screen reader.
        label->setBuddy(field);
        if (add) label->setToolTip(tooltip);
        return label;
    };
    // The object name is arrayName of "txt" plus the kind's name and the index. The typing limit
    // is kTypingLimit at the same index, so the index must be a Box value.
    const auto box = [&](Box index, Row row, int width, int height, bool right,
                         const QString& tooltip) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(arrayName(QStringLiteral("txt") + name, index));
        edit->setGeometry(twipsRect(kFieldLeft, top(row), width, height));
        textlimit::setLimit(edit, kTypingLimit[index]);
        if (right) edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        edit->setToolTip(tooltip);
        // Only the four number boxes take the decimal mark from the keypad.
        if (index == Quantity || index == Cost || index == Rate || index == Acres)
            numberbox::typeDecimalMarkFromKeypad(edit);
        txt[index] = edit;
        return edit;
    };
    // Each combo box is editable, as wide as the kind's long fields, and registered in cbo at its
    // index.
    const auto combo = [&](Combo index, Row row, const QString& tooltip) {
        auto* choice = new QComboBox(this);
        choice->setObjectName(arrayName(QStringLiteral("cbo") + name, index));
        choice->setGeometry(twipsRect(kFieldLeft, top(row), m_kind.fieldWidth, kComboHeight));
        choice->setEditable(true);
        // Typed text is a value of its own: it never joins the list, and nothing
        // completes it into an entry the user did not pick.
        choice->setInsertPolicy(QComboBox::NoInsert);
        choice->setCompleter(nullptr);
        textlimit::setLimit(choice);
        choice->setFont(formlayout::font("Verdana", 8.25, true));
        choice->setToolTip(tooltip);
        // Starts blank rather than on the first entry.
        choice->setCurrentIndex(-1);
        cbo[index] = choice;
        return choice;
    };

    caption(FieldNameRow, "Field Name",
            box(FieldName, FieldNameRow, m_kind.fieldWidth, kBoxHeight, false, kFieldNameTip),
            kFieldNameTip);
    caption(TypeRow, m_kind.typeCaption, combo(Type, TypeRow, m_kind.typeTip), m_kind.typeLabelTip);
    cbo[Type]->setCursor(Qt::ArrowCursor);
    // Chemical and fertilizer types come from a fixed list; seed types, with a null list, are not
    // filled here. Adding items to an empty combo makes the first item current, so the index is
    // set back to -1 to leave the box blank.
    if (m_kind.fixedTypes) {
        cbo[Type]->addItems(*m_kind.fixedTypes);
        cbo[Type]->setCurrentIndex(-1);
    }
    caption(NumberRow, m_kind.numberCaption,
            box(Number, NumberRow, m_kind.fieldWidth, kBoxHeight, false, m_kind.numberTip),
            m_kind.numberLabelTip);
    caption(ManufacturerRow, "Manufacturer",
            box(Manufacturer, ManufacturerRow, m_kind.fieldWidth, kBoxHeight, false,
                m_kind.manufacturerTip),
            m_kind.manufacturerLabelTip);
    caption(SupplierRow, "Supplier", combo(Supplier, SupplierRow, {}));
    // The quantity box's width, height and tooltip differ between the two forms.
    caption(QuantityRow, "Quantity (Units)",
            box(Quantity, QuantityRow, m_kind.quantityWidth.of(m_form),
                m_kind.quantityHeight.of(m_form), true, m_kind.quantityTip.of(m_form)));
    caption(CostRow, "Cost", box(Cost, CostRow, 975, kBoxHeight, true, m_kind.costTip));
    caption(CropRow, "Crop Type", combo(Crop, CropRow, kCropTip), m_kind.cropLabelTip);
    // The applicator tooltip serves both the box and, on the add form, its label.
    caption(
        ApplicatorRow, "Applicator Type",
        box(Applicator, ApplicatorRow, m_kind.fieldWidth, kBoxHeight, false, m_kind.applicatorTip),
        m_kind.applicatorTip);
    caption(RateRow, "Units Per Acre",
            box(Rate, RateRow, m_kind.rateWidth.of(m_form), kBoxHeight, true, m_kind.rateTip));
    caption(AcresRow, m_kind.acresCaption,
            box(Acres, AcresRow, m_kind.acresWidth, kBoxHeight, true, m_kind.acresTip));

    // The date picker starts on today's date.
    dat = new DatePicker(dates::today(), this);
    dat->setObjectName(QStringLiteral("dat") + name);
    dat->setGeometry(twipsRect(kFieldLeft, top(DateRow), m_kind.fieldWidth, kBoxHeight));
    dat->setDateRange(kEarliestDate, kLatestDate);
    caption(DateRow, m_kind.dateCaption.of(m_form), dat);

    rt = new NotesBox(254, this);
    rt->setObjectName(QStringLiteral("rt") + name);
    rt->setGeometry(twipsRect(kFieldLeft, top(NotesRow), m_kind.fieldWidth, 1395));
    rt->setToolTip(kNotesTip);
    caption(NotesRow, "Notes", rt);

    // On the edit form the record number sits on the cost row at 2640 twips, past the cost box's
    // right edge at 1560 + 975 = 2535.
    if (m_form == Form::Edit) {
        lblID = formlayout::recordNumberLabel(this, QStringLiteral("lblID") + name,
                                              twipsRect(2640, top(CostRow), 1215, kBoxHeight));
    }
}

void ApplicationPanel::buildUnits() {
    // The tops of the quantity row and of the per-acre row, moved by the form's row offset like
    // the fields.
    const int rowTop = kRowTop[QuantityRow] + formSpec(m_form).rowOffset;
    const int rateTop = kRowTop[RateRow] + formSpec(m_form).rowOffset;
    const QString& name = m_kind.name;
    const auto makeButtons = [&](const std::vector<UnitButton>& buttons, const QString& group,
                                 QWidget* parent, int top, const QColor& colour) {
        // Each group is a group of its own: buttons left to themselves would also exclude
        // the buttons of the frame within the panel.
        auto* exclusive = new QButtonGroup(parent);
        QList<QAbstractButton*> made;
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            const UnitButton& unit = buttons[i];
            auto* button = new QRadioButton(unit.caption, parent);
            button->setObjectName(arrayName(group, static_cast<int>(i)));
            // A caption longer than 4 characters gets a 975-twip button, and any shorter one gets
            // 720; a six-letter caption gets 975.
            const int width = unit.caption.size() > 4 ? 975 : 720;
            button->setGeometry(twipsRect(unit.left, top, width, kBoxHeight));
            button->setFont(formlayout::font("Arial", 8.25, true));
            colours::setText(button, colour);
            button->setToolTip(unit.tooltip);
            // Tab reaches a group at its first button; the arrow keys move within it.
            if (i > 0) button->setFocusPolicy(Qt::ClickFocus);
            // Each button's id in the group is its place in the kind's list.
            exclusive->addButton(button, static_cast<int>(i));
            made << button;
        }
        return std::make_pair(exclusive, made);
    };

    // m_units is the group used for clearing; opt is the list of buttons used for tab order,
    // checks, record building and row copying.
    std::tie(m_units, opt) = makeButtons(m_kind.units, QStringLiteral("opt") + name, this, rowTop,
                                         m_kind.unitColour.of(m_form));
    // A screen reader meets the controls in the order of the panel's children: each unit
    // comes after its own box, before the next row.
    for (QAbstractButton* button : opt) button->stackUnder(txt[Cost]);

    // With no per-acre choices, a plain label shows fixedRateUnit, optRate stays empty and
    // m_rateUnits is never set; record then stores fixedRateUnit.
    if (m_kind.rateUnits.empty()) {
        // The seeding panel's per-acre unit is always pounds.
        formlayout::fieldLabel(this, QStringLiteral("Label22"), m_kind.fixedRateUnit,
                               twipsRect(2340, rateTop, 975, kBoxHeight))
            ->stackUnder(txt[Acres]);
        return;
    }
    // A frame of its own makes the per-acre buttons a group apart from the quantity's.
    auto* frame = new QFrame(this);
    frame->setObjectName(m_kind.rateFrame);
    frame->setFrameStyle(QFrame::NoFrame);
    const int height = m_kind.rateFrameHeight.of(m_form);
    // The frame's height and colour differ per form.
    frame->setGeometry(twipsRect(kRateFrameLeft, rateTop, kRateFrameWidth, height));
    colours::fix(frame, m_kind.rateFrameColour.of(m_form));
    // Under the per-acre box that it touches, and so just before it.
    frame->stackUnder(txt[Rate]);
    // The buttons are children of the frame at its top, 0, so their lefts are frame coordinates.
    // Their names add "Rate" to the quantity group's, for example optSeedRate.
    std::tie(m_rateUnits, optRate) =
        makeButtons(m_kind.rateUnits, QStringLiteral("opt") + name + QStringLiteral("Rate"), frame,
                    0, kDarkBlue);
}

void ApplicationPanel::buildButtons() {
    // control points to a member, so one loop can set whichever of cmdSave, cmdClear or cmdDelete
    // a place names.
    struct Role {
        const char* caption;
        const char* name;  // and the kind's name
        QPushButton* ApplicationPanel::*control;
        const QString* addTip;  // shown on the add form only
    };
    // Delete breaks out to the last return, which serves any other value as well.
    const auto roleOf = [this](PanelButton::Which which) -> Role {
        switch (which) {
            case PanelButton::Save:
                return {"&Save", "cmdSave", &ApplicationPanel::cmdSave, &m_kind.saveTip};
            case PanelButton::Clear:
                return {"&Clear", "cmdClear", &ApplicationPanel::cmdClear, &m_kind.clearTip};
            case PanelButton::Delete:
                break;
        }
        return {"&Delete", "cmdDelete", &ApplicationPanel::cmdDelete, nullptr};
    };
    const FormSpec& spec = formSpec(m_form);
    // Each button is 1215 twips wide at left 180; its top comes from the spec and its height and
    // font from the form.
    for (const PanelButton& place : spec.buttons) {
        const Role role = roleOf(place.which);
        QPushButton* button = formlayout::formButton(
            this, QLatin1String(role.name) + m_kind.name, QString::fromLatin1(role.caption),
            twipsRect(180, place.top, 1215, spec.buttonHeight), spec.buttonFont);
        // Delete has no tooltip; Save and Clear show theirs on the add form only.
        if (m_form == Form::Add && role.addTip) button->setToolTip(*role.addTip);
        this->*role.control = button;
    }
}

// The checks follow the fields from top to bottom, with each unit check placed after its own
// amount.
std::vector<validation::Check> ApplicationPanel::checks() const {
    using namespace validation;
    const ApplicationKind& k = m_kind;
    std::vector<Check> list{
        missing(txt[FieldName], QStringLiteral("Field Name is missing! ")),
        missing(cbo[Type], k.typeMissing),
        missing(txt[Number], k.numberMissing),
        missing(txt[Manufacturer], QStringLiteral("Manufacturer name is missing! ")),
        missing(cbo[Supplier], QStringLiteral("Supplier name is missing! ")),
        missing(txt[Quantity], QStringLiteral("Quantity (Units) is missing! ")),
        notWholeNumber(txt[Quantity], formSpec(m_form).quantityInvalid),
        noneChosen(opt, k.unitMissing.of(m_form), txt[Quantity]),
        missing(txt[Cost], k.costMissing),
        notAmount(txt[Cost], QStringLiteral("Cost amount contains invalid character(s)! ")),
        missing(cbo[Crop], QStringLiteral("Crop Type is missing! ")),
        missing(txt[Applicator], QStringLiteral("Applicator Type is missing! ")),
        missing(txt[Rate], QStringLiteral("Units Per Acre is missing! ")),
        notAmount(txt[Rate],
                  QStringLiteral("Units Per Acre amount contains invalid character(s)! ")),
    };
    // The per-acre unit check is added only when there are per-acre buttons; otherwise the fixed
    // unit needs no choice.
    if (!optRate.isEmpty()) list.push_back(noneChosen(optRate, k.rateUnitMissing, txt[Rate]));
    list.push_back(missing(txt[Acres], k.acresMissing.of(m_form)));
    list.push_back(notWholeNumber(txt[Acres], k.acresInvalid));
    list.push_back(laterThanToday(dat, k.dateLater));
    list.push_back(storedDateNotKept(dat));
    return list;
}

bool ApplicationPanel::validate() { return validation::run(form(), checks()); }

// The caller supplies the record number: a new one from the store when adding, the one in lblID
// when updating. Entries of strText that are not set here stay empty strings.
ApplicationPanel::Record ApplicationPanel::record(const QString& number) const {
    namespace Text = crop::ApplicationText;
    namespace Whole = crop::ApplicationNumber;
    Record r;
    r.strText = QStringList(Text::kLength);
    r.strText[Text::RecordNumber] = number;
    r.strText[Text::FieldName] = txt[FieldName]->text();
    // Combo texts as shown: the store drops their outer blanks itself.
    r.strText[Text::Type] = cbo[Type]->currentText();
    r.strText[Text::Number] = txt[Number]->text();
    r.strText[Text::Manufacturer] = txt[Manufacturer]->text();
    r.strText[Text::Supplier] = cbo[Supplier]->currentText();
    r.strText[Text::Unit] = chosenUnit(opt);
    r.strText[Text::Crop] = cbo[Crop]->currentText();
    r.strText[Text::Applicator] = txt[Applicator]->text();
    r.strText[Text::Notes] = rt->notes();
    // Without per-acre buttons, the kind's fixed unit is stored.
    r.strText[Text::RateUnit] = optRate.isEmpty() ? m_kind.fixedRateUnit : chosenUnit(optRate);
    // The checks have read these with the same parser, so each has its value.
    r.intNumbers.assign(static_cast<std::size_t>(m_kind.numberCount), 0);
    r.intNumbers[Whole::Quantity] = formlayout::wholeNumberToStore(txt[Quantity]).value_or(0);
    r.intNumbers[Whole::Acres] = formlayout::wholeNumberToStore(txt[Acres]).value_or(0);
    r.cost = formlayout::amountToStore(txt[Cost]).value_or(0);
    r.rate = formlayout::amountToStore(txt[Rate]).value_or(0);
    r.date = dat->checkedStoreDate();
    return r;
}

// One Save button serves both forms; the form decides between adding and updating.
void ApplicationPanel::save() {
    if (m_form == Form::Add)
        addRecord();
    else
        updateRecord();
}

void ApplicationPanel::addRecord() {
    // Trimming comes before validation, so a box holding only blanks counts as missing.
    modGlobal::TrimTextBoxes(form());
    if (!validate()) return;
    // storeNew draws a new number through the kind's prefix, id member and id field, and passes it
    // to the lambda. The add member takes the cost as a QVariant, while the update member takes a
    // double.
    const recordsave::Saved outcome = recordsave::storeNew(
        {m_kind.prefix, m_kind.newId, m_kind.newIdField},
        [this](crop::IFurrowmark& store, const QString& number) {
            Record r = record(number);
            return (store.*m_kind.add)(r.strText, r.intNumbers, QVariant(r.cost), r.rate, r.date);
        },
        {m_kind.saved + ui::crlf + ui::crlf + m_kind.savedQuestion, m_kind.notSaved});
    // Whatever the answer to "add another", the panel is emptied and the form stays open.
    recordsave::afterSave(
        form(), outcome, [this] { clear(); }, {}, recordsave::WhenDone::StayOpen);
}

void ApplicationPanel::updateRecord() {
    // Asked before the trimming: with no record selected, the boxes keep what was typed.
    const QString notLoaded = m_kind.notSelected + ui::crlf +
                              QStringLiteral("Use the Add Seed/Chemical/Fertilizer Records ") +
                              ui::crlf + QStringLiteral("option to add new records. ");
    // lblID stays empty until a row is copied in, so an empty lblID means no record is loaded.
    if (!validation::run(form(), {validation::noRecordLoaded(lblID, notLoaded)})) return;
    modGlobal::TrimTextBoxes(form());
    if (!validate()) return;
    // The update member gets the record number from lblID and the list's loaded row as its qint64
    // key.
    const recordsave::Saved outcome = recordsave::store(
        [this](crop::IFurrowmark& store) {
            Record r = record(lblID->text());
            return (store.*m_kind.update)(r.strText, r.intNumbers, r.cost, r.rate, r.date,
                                          list->loadedRow());
        },
        {m_kind.updated + ui::crlf + ui::crlf + m_kind.updatedQuestion, m_kind.notUpdated,
         QStringLiteral("Record Updated Successfully")});
    // Whatever the answer to "update another", the form stays open.
    recordsave::afterSave(
        form(), outcome, [this] { clear(); }, [this] { refillList(); },
        recordsave::WhenDone::StayOpen);
}

void ApplicationPanel::clear() {
    // Emptied, each box takes its own typing limit again.
    for (int index = FieldName; index <= Acres; ++index) setBoxText(static_cast<Box>(index), {});
    for (QComboBox* combo : cbo) formlayout::setStoredText(combo, {});
    rt->clear();
    // The date goes back to today, as when the panel was built.
    dat->showToday();
    unsetUnits(m_units);
    unsetUnits(m_rateUnits);
    if (lblID) lblID->clear();
    if (list) list->clearChoice();
    // Focus returns to the first field, ready for the next record.
    txt[FieldName]->setFocus(Qt::OtherFocusReason);
}

void ApplicationPanel::deleteRecord() {
    // The kind's remove member gets the record number from lblID and the loaded row; notSelected
    // is the message shown when nothing is loaded.
    const recordsave::Deletion outcome = recordsave::remove(
        form(), lblID->text(), list->loadedRow(), m_kind.remove,
        {m_kind.notSelected, m_kind.deleted + ui::crlf + ui::crlf + m_kind.deletedQuestion,
         m_kind.notDeleted, m_kind.notDeletedIcon});
    // Deleted: whatever the answer to "delete another", the list is filled again.
    recordsave::afterDelete(
        form(), outcome, [this] { clear(); }, [this] { refillList(); });
}

void ApplicationPanel::buildRowFields() {
    namespace Column = crop::ApplicationColumn;
    const auto box = [this](Box index) { return txt[index]; };
    const auto limit = [](Box index) { return kTypingLimit[index]; };
    // Each list column is tied to its control: text boxes with their typing limit, combo boxes
    // without one, and cost and rate read as amounts.
    m_rowFields.text(Column::FieldName, box(FieldName), limit(FieldName))
        .text(Column::Type, cbo[Type])
        .text(Column::Number, box(Number), limit(Number))
        .text(Column::Manufacturer, box(Manufacturer), limit(Manufacturer))
        .text(Column::Supplier, cbo[Supplier])
        .text(Column::Quantity, box(Quantity), limit(Quantity))
        .add(Column::Unit,
             [this](const ListRow& row, int cell) { chooseUnit(opt, row.text(cell)); })
        .amount(Column::Cost, box(Cost), limit(Cost))
        .text(Column::Crop, cbo[Crop])
        .text(Column::Applicator, box(Applicator), limit(Applicator))
        .amount(Column::Rate, box(Rate), limit(Rate));
    // The per-acre unit column is tied to a control only when the kind has per-acre buttons.
    if (!optRate.isEmpty())
        m_rowFields.add(Column::RateUnit, [this](const ListRow& row, int cell) {
            chooseUnit(optRate, row.text(cell));
        });
    m_rowFields
        .text(Column::Acres, box(Acres), limit(Acres))
        // The stored date, not its shown text, which another locale would read otherwise.
        .date(Column::Date, dat)
        .notes(Column::Notes, rt);
}

void ApplicationPanel::copySelectedRow() {
    // loadSelected fills lblID and hands the chosen row to the lambda, which copies it into the
    // fields.
    list->loadSelected(lblID, [this](const ListRow& row) {
        // A unit text that matches no button must not leave the last record's choice.
        unsetUnits(m_units);
        unsetUnits(m_rateUnits);
        m_rowFields.show(row);
    });
}

void ApplicationPanel::setBoxText(Box index, const QString& text) {
    // Each box gets its text together with its own typing limit from kTypingLimit.
    formlayout::setStoredText(txt[index], text, kTypingLimit[index]);
}

// The list is filled again through the kind's load member, given the number shown in lblID.
void ApplicationPanel::refillList() { list->refill(m_kind.load, lblID->text()); }

void ApplicationPanel::pickCropForType(int index) {
    // A crop list shorter than the seed types has no crop at that place: none is picked.
    if (index >= 0 && index < cbo[Crop]->count()) cbo[Crop]->setCurrentIndex(index);
}

}  // namespace fieldrecords
