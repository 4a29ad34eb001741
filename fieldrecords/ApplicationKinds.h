#pragma once

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <vector>

#include "platform/ui/MessageBox.h"
#include "store/IFurrowmark.h"
#include "windowkit/RecordList.h"

// What sets the seeding, chemical and fertilizer panels of the two field application
// forms apart, in one place: every caption, tooltip, message, list, unit group, layout
// measure and record store member that differs between them.
namespace fieldrecords {

enum class Kind { Seed, Chem, Fert };
inline constexpr std::array<Kind, 3> kKinds{Kind::Seed, Kind::Chem, Kind::Fert};

// The add form enters new records; the edit form lists, corrects and deletes them.
enum class Form { Add, Edit };

// A value that the add and the edit form set apart.
template <class T>
struct PerForm {
    T add;
    T edit;
    const T& of(Form form) const { return form == Form::Add ? add : edit; }
};

struct UnitButton {
    QString caption;  // also the unit text a save stores
    QString tooltip;  // empty: none
    int left;         // twips, in the panel or in the per-acre frame
};

using NewIdMember = crop::RecordSet (crop::IFurrowmark::*)();
using AddMember = bool (crop::IFurrowmark::*)(QStringList&, const std::vector<int>&,
                                              const QVariant&, double, const QDateTime&);
using UpdateMember = bool (crop::IFurrowmark::*)(QStringList&, const std::vector<int>&, double,
                                                 double, const QDateTime&, qint64);
using DeleteMember = bool (crop::IFurrowmark::*)(QString&, qint64);

struct ApplicationKind {
    Kind kind;
    QString name;  // in the control, table and column names: txtSeed, tblSeed, SeedID
    QString title;

    // Layout, in twips.
    int frameLeft;
    int frameWidth;
    int fieldWidth;  // long text boxes, combo boxes, date picker and notes
    PerForm<int> titleWidth;
    int listWidth;
    PerForm<int> quantityWidth;
    PerForm<int> quantityHeight;
    PerForm<int> rateWidth;
    int acresWidth;

    // Captions of the rows that differ.
    QString typeCaption;
    QString numberCaption;
    QString acresCaption;
    PerForm<QString> dateCaption;

    // The type list: fixed, or the seed types of the store when null.
    const QStringList* fixedTypes;
    // Picking a type from the list picks the crop at the same place (add form).
    bool typePicksCrop;

    // Unit groups: the quantity's, and the per-acre one in its own frame; a kind without
    // a per-acre choice always stores fixedRateUnit.
    std::vector<UnitButton> units;
    PerForm<QColor> unitColour;
    std::vector<UnitButton> rateUnits;
    QString rateFrame;
    PerForm<QColor> rateFrameColour;
    PerForm<int> rateFrameHeight;
    QString fixedRateUnit;

    // Tooltips; the labels' and buttons' show on the add form only.
    QString typeTip;
    QString typeLabelTip;
    QString numberTip;
    QString numberLabelTip;
    QString manufacturerTip;
    QString manufacturerLabelTip;
    PerForm<QString> quantityTip;
    QString costTip;
    QString cropLabelTip;
    QString applicatorTip;
    QString rateTip;
    QString acresTip;
    QString saveTip;
    QString clearTip;

    // Checks that word their messages per kind.
    QString typeMissing;
    QString numberMissing;
    PerForm<QString> unitMissing;
    QString costMissing;
    QString rateUnitMissing;  // empty: no per-acre choice to check
    PerForm<QString> acresMissing;
    QString acresInvalid;
    QString dateLater;

    // Adding (add form).
    QString prefix;
    NewIdMember newId;
    QString newIdField;
    AddMember add;
    int numberCount;  // elements of the whole-number array
    QString saved;
    QString savedQuestion;
    QString notSaved;

    // Updating and deleting (edit form).
    RecordList::LoadMember load;
    UpdateMember update;
    DeleteMember remove;
    QString notSelected;
    QString updated;
    QString updatedQuestion;
    QString notUpdated;
    QString deleted;
    QString deletedQuestion;
    QString notDeleted;
    ui::Icon notDeletedIcon;
};

const ApplicationKind& applicationKind(Kind kind);

// The columns of the kind's record list, at the places crop::ApplicationColumn names.
std::vector<ListColumn> listColumns(Kind kind);

// The fixed lists of the chemical and fertilizer types, in their order.
const QStringList& chemicalTypes();
const QStringList& fertilizerTypes();

// What the two forms set apart in their layout.
struct PanelButton {
    enum Which { Save, Clear, Delete } which;
    int top;
};
struct FormSpec {
    int width;
    int height;
    int panelTop;
    int panelHeight;
    int rowOffset;  // the rows of the fields, below the list on the edit form
    std::vector<PanelButton> buttons;
    int buttonHeight;
    QFont buttonFont;
    QRect exitRect;
    QFont exitFont;
    QString quantityInvalid;  // the quantity's "invalid character(s)" message
};
const FormSpec& formSpec(Form form);

}  // namespace fieldrecords
