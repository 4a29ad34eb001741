/*
 * Holds the fixed description of each field application kind (seeding, chemical, fertilizer) and
 * of the add and edit forms that show them. Three namespace-scope ApplicationKind records carry
 * each kind's captions, unit choices, tips, messages and store calls, and applicationKind picks
 * one by Kind. One column table holds every list column's header and width per kind plus a source
 * pattern, which listColumns turns into one kind's columns by putting the kind's name in for "%1".
 * formSpec gives the form-wide layout for add or edit, and chemicalTypes and fertilizerTypes give
 * the fixed type lists that the chemical and fertilizer kinds point to.
 */
#include "fieldrecords/ApplicationKinds.h"

#include "store/RecordLayouts.h"
#include "windowkit/FormLayout.h"

namespace fieldrecords {
namespace {

using crop::IFurrowmark;

using formlayout::kDarkBlue;
// Colours only this file uses. Objects at namespace scope in one file are initialized in the order
// they appear, so these must stay above kSeed, kChem and kFert, which read them while they are
// being built.
const QColor kBrightBlue(0, 0, 255);
const QColor kLightGrey(224, 224, 224);
const QColor kWhite(Qt::white);

// Unit captions with a space on each side, read by the chemical kind's two unit lists. Like the
// colours, they must stay above kChem so they exist before it is built.
const QString kPints = QStringLiteral(" Pints ");
const QString kQuarts = QStringLiteral(" Quarts ");
const QString kGallons = QStringLiteral(" Gallons ");

// The seeding kind. Its values fill ApplicationKind's fields by position in declaration order, so
// a value's place in this list decides which field it sets; adding or dropping one shifts every
// later value. It has two units, Pounds and Tons. It has null where the other kinds point to their
// fixed type list, and an empty group where they give a second list of units.
const ApplicationKind kSeed{
    Kind::Seed,
    "Seed",
    "Seeding / Planting Record",

    120,
    4695,
    3015,
    {4515, 4515},
    4515,
    {615, 735},
    {255, 255},
    {735, 735},
    735,

    "Seed Type",
    "Seed Number",
    "Acres Planted",
    {"Planted On", "Applied On"},

    nullptr,
    true,

    {{"Pounds", {}, 2400}, {"Tons", {}, 3660}},
    {kDarkBlue, kDarkBlue},
    {},
    {},
    {kWhite, kWhite},
    {0, 0},
    "Pounds",

    " Select seed type from list ",
    " Select seed type from list ",
    " Enter manufacturer's seed number or a seed ID ",
    "Manufacturer's seed number or a seed ID ",
    "Croplan, Dekalb, Asgrow, Mycogen, etc. ",
    " Manufacturer or Brand name of seed ",
    {" Quantity actuallu in pounds or tons ", " Quantity used in pounds or tons "},
    " Cost per pound or ton ",
    " Select Crop type from list ",
    " Arial or mechanical planter ",
    {},
    " Acres planted with above quantity ",
    " Save all data entered on this form ",
    " Clear all fileds on this form ",

    "Seed Type is missing! ",
    "Seed Number is missing! ",
    {"Select Seed Units Type (Pounds or Tons)! ", "Select Seed Units) Type (Pounds or Tons)! "},
    "Seed Cost is missing! ",
    {},
    {"Acres planted is missing! ", "Acres Planted is missing! "},
    "Acres Planted amount contains invalid character(s)! ",
    "Planted On Date is later than current date! ",

    "SID-",
    &IFurrowmark::GetNewSeedID,
    "NewSeedID",
    &IFurrowmark::AddSeed,
    3,
    "New Planting Record Saved! ",
    "Do you want to add another Planting record? ",
    "Planting Record was NOT Saved! ",

    &IFurrowmark::LoadSeed,
    &IFurrowmark::UpdateSeed,
    &IFurrowmark::DeleteSeed,
    "No Seeding/Planting Record Selected! ",
    "Planting Record Updated! ",
    "Do you want to update another Planting record? ",
    "Planting Record was NOT updated! ",
    "Selected Seeding/Planting Record Deleted",
    "Do you want to delete another Seeding/Planting record? ",
    "Selected Seeding/Planting Record was NOT Deleted",
    ui::Icon::Exclamation,
};

// The chemical kind, with three units (Pts, Qts, Gals) in both of its unit groups and
// chemicalTypes as its fixed type list. Calling chemicalTypes during this file's static
// initialization works wherever that function sits, because its list is a function-local static
// built on that first call.
const ApplicationKind kChem{
    Kind::Chem,
    "Chem",
    "Chemicals",

    4920,
    4755,
    3075,
    {4515, 4575},
    4575,
    {615, 735},
    {255, 285},
    {675, 675},
    675,

    "Chem Type",
    "Chem Number",
    "Acres Covered",
    {"Applied On", "Applied On"},

    &chemicalTypes(),
    false,

    {{"Pts", kPints, 2340}, {"Qts", kQuarts, 3180}, {"Gals", kGallons, 3960}},
    {kDarkBlue, kDarkBlue},
    {{"Pts", kPints, 120}, {"Qts", kQuarts, 960}, {"Gals", kGallons, 1740}},
    "chemFrame",
    {kWhite, kLightGrey},
    {375, 375},
    {},

    " Select chemical type from list ",
    {},
    " Enter manufacturer's chemical number or a chemical ID ",
    "Manufacturer's chemical number or a chemical ID ",
    " Manufacturer or Brand name of chemical ",
    " Manufacturer or Brand name of chemical ",
    {" Quantity actualy used in pints or quarts or gallons ",
     " Quantity used in pints or quarts or gallons "},
    " Cost per pint or quart or gallon ",
    {},
    " Arial or mechanical sprayer/distributor ",
    " Quantity of Pints/Quarts/Gallons per acre ",
    " Acres covered with above quantity ",
    " Save all data entered on this form ",
    " Clear all fileds on this form ",

    "Chemical Type is missing! ",
    "Chemical Number is missing! ",
    {"Select Chemical Units (Pints - Quarts - Gallons)! ",
     "Select Chemical Units Type (Pints - Quarts - Gallons)! "},
    "Chemical Cost is missing! ",
    "Select Units Per Acre Type (Pints - Quarts - Gallons)! ",
    {"Acres Covered is missing! ", "Acres Covered is missing! "},
    "Acres Covered amount contains invalid character(s)! ",
    "Applied On Date is later than current date! ",

    "CID-",
    &IFurrowmark::GetNewChemID,
    "NewChemID",
    &IFurrowmark::AddChemical,
    4,
    "New Chemical Record Saved! ",
    "Do you want to add another Chemical record? ",
    "Chemical Record was NOT Saved! ",

    &IFurrowmark::LoadChem,
    &IFurrowmark::UpdateChemical,
    &IFurrowmark::DeleteChem,
    "No Chemical Record Selected! ",
    "Chemical Record Updated! ",
    "Do you want to update another Chemical record? ",
    "Chemical Record was NOT updated! ",
    "Selected Chemical Record Deleted",
    "Do you want to delete another Chemical record? ",
    "Selected Chemical Record was NOT Deleted",
    ui::Icon::None,
};

// The fertilizer kind, laid out like the chemical kind but with Pounds and Tons in both unit
// groups and fertilizerTypes as its type list. Several of its tip texts are left empty.
const ApplicationKind kFert{
    Kind::Fert,
    "Fert",
    "Fertilizer",

    9780,
    4755,
    3075,
    {4515, 4575},
    4575,
    {615, 735},
    {255, 285},
    {735, 675},
    675,

    "Fertilizer Type",
    "Fert Number",
    "Acres Covered",
    {"Applied On", "Applied On"},

    &fertilizerTypes(),
    false,

    {{"Pounds", {}, 2400}, {"Tons", {}, 3600}},
    {kDarkBlue, kBrightBlue},
    {{"Pounds", {}, 180}, {"Tons", {}, 1380}},
    "fertFrame",
    {kWhite, kWhite},
    {375, 315},
    {},

    " Select fertilizer type from list ",
    {},
    " Enter manufacturer's fertilizer number or a fertilizer ID  (Example: 10-34-0) ",
    "Manufacturer's fertilizer number or a fertilizer ID ",
    " Manufacturer or Brand name of fertilizer ",
    " Manufacturer or Brand name of fertilizer ",
    {" Quantity in pounds ", " Quantity used in pounds or tons "},
    " Cost per pound or ton ",
    {},
    " Arial or mechanical sprayer/distributor ",
    {},
    " Acres covered with above quantity ",
    {},
    {},

    "Fertilizer Type is missing! ",
    "Ferterlizer Number is missing! ",
    {"Select Ferterlizer Units Type (Pounds or Tons)! ",
     "Select Ferterlizer Units Type (Pounds or Tons)! "},
    "Ferterlizer Cost is missing! ",
    "Select Units Per Acre Type (Pounds or Tons)! ",
    {"Acres Covered is missing! ", "Acres Covered is missing! "},
    "Acres Covered amount contains invalid character(s)! ",
    "Applied On Date is later than current date! ",

    "FID-",
    &IFurrowmark::GetNewFertID,
    "NewFertID",
    &IFurrowmark::AddFertilizer,
    3,
    "New Fertilizer Record Saved! ",
    "Do you want to add another Fertilzer record? ",
    "Fertilizer Record was NOT Saved! ",

    &IFurrowmark::LoadFert,
    &IFurrowmark::UpdateFertilizer,
    &IFurrowmark::DeleteFert,
    "No Fertilizer Record Selected! ",
    "Fertilizer Record Updated! ",
    "Do you want to update another Fertilzer record? ",
    "Fertilizer Record was NOT updated! ",
    "Selected Fertilizer Record Deleted",
    "Do you want to delete another Fertilizer record? ",
    "Selected Fertilizer Record was NOT Deleted",
    ui::Icon::None,
};

namespace Column = crop::ApplicationColumn;

// One list column: header and width by kind (seeding, chemical, fertilizer); "%1" in
// the source stands for the kind's name.
struct ColumnSpec {
    // The index this column takes in the vector listColumns builds, which need not match the row's
    // place in kColumns.
    int position;  // in the list
    // Indexed by the kind's value cast to std::size_t, so Kind's values must run from 0 to 2 in
    // the order seeding, chemical, fertilizer.
    std::array<const char*, 3> header;
    std::array<int, 3> width;
    Qt::Alignment alignment;
    // The store field the column shows, possibly with "%1". For example, "%1Cost" for a kind named
    // "Seed" becomes "SeedCost".
    const char* source;
    CellFormat format;
};

const Qt::Alignment kCentre = Qt::AlignHCenter;
const Qt::Alignment kLeft = Qt::AlignLeft;
const Qt::Alignment kRight = Qt::AlignRight;

// Sized by Column::kCount. A row missing from this list would be value-initialized, with position
// 0 and null texts, and listColumns would then write that empty column over the one at position 0.
// Each new column in crop::ApplicationColumn therefore needs its row here.
const std::array<ColumnSpec, Column::kCount> kColumns{{
    {Column::RecordNumber, {"ID", "ID", "ID"}, {800, 800, 800}, kLeft, "%1ID", CellFormat::Text},
    {Column::FieldName,
     {"Field Name / Location", "Field", "Field"},
     {2000, 2000, 2000},
     kCentre,
     "FieldName",
     CellFormat::Text},
    {Column::Type,
     {"Type", "Chemical", "Type"},
     {1440, 1440, 1500},
     kCentre,
     "%1Type",
     CellFormat::Text},
    {Column::Number,
     {"Seed No", "Number", "Number"},
     {1200, 1000, 1000},
     kCentre,
     "%1Number",
     CellFormat::Text},
    {Column::Manufacturer,
     {"Manufacturer", "Manufacturer", "Manufacturer"},
     {1500, 1500, 1500},
     kCentre,
     "Manufacturer",
     CellFormat::Text},
    {Column::Supplier,
     {"Supplier", "Supplier", "Supplier"},
     {1500, 1500, 1500},
     kCentre,
     "Supplier",
     CellFormat::Text},
    {Column::Quantity,
     {"Units", "Units", "Units"},
     {1000, 1000, 1000},
     kCentre,
     "%1Amount",
     CellFormat::Number},
    {Column::Unit,
     {"Units Type", "Unit Type", "Units Type"},
     {1200, 1200, 1200},
     kCentre,
     "%1AmountType",
     CellFormat::Text},
    {Column::Cost,
     {"Cost", "Cost", "Cost"},
     {1000, 1000, 1000},
     kRight,
     "%1Cost",
     CellFormat::Grouped},
    {Column::Crop,
     {"Crop", "Crop", "Crop"},
     {1500, 1500, 1500},
     kCentre,
     "FieldCrop",
     CellFormat::Text},
    {Column::Applicator,
     {"Applicator", "Applicator", "Applicator"},
     {1500, 1500, 1500},
     kCentre,
     "Applicator",
     CellFormat::Text},
    {Column::Rate,
     {"UPA", "UPA", "UPA"},
     {1000, 1000, 1000},
     kCentre,
     "RatePerAcre",
     CellFormat::Plain},
    {Column::RateUnit,
     {"UPA Qty", "UPA Qty", "UPA Qty"},
     {1100, 1100, 1100},
     kCentre,
     "RatePerAcreQty",
     CellFormat::Text},
    {Column::Acres,
     {"Acres", "Acres", "Acres"},
     {1000, 1000, 1000},
     kCentre,
     "AcresCovered",
     CellFormat::Number},
    {Column::Date,
     {"App Date", "App Date", "App Date"},
     {1200, 1200, 1200},
     kCentre,
     "AppDate",
     CellFormat::ShortDate},
    {Column::Notes,
     {"Notes", "Notes", "Notes"},
     {1200, 1200, 1200},
     kLeft,
     "Notes",
     CellFormat::Text},
}};

}  // namespace

// The fixed chemical type list, with "Other" last. It is built once on the first call and kept for
// the rest of the program, so the reference it returns stays valid.
const QStringList& chemicalTypes() {
    // Not sorted: entries stay in the order written here.
    static const QStringList types{"2 4-D",
                                   "Accent",
                                   "Accent Gold",
                                   "Altrazine",
                                   "AMS",
                                   "Assure II",
                                   "Authority",
                                   "Banvel",
                                   "Basagran",
                                   "Basis",
                                   "Basis Gold",
                                   "Buckle",
                                   "Bullet",
                                   "Callisto",
                                   "Campaign",
                                   "Certainty",
                                   "Cinch",
                                   "Clarity",
                                   "Cornerstone",
                                   "Crossbow",
                                   "Degree",
                                   "Distinct",
                                   "Dual II Magnum",
                                   "Fallow Master",
                                   "Fargo",
                                   "Fast Break",
                                   "Field Master",
                                   "Fire Power",
                                   "Firstrate",
                                   "Force 3G",
                                   "Freedom",
                                   "Furadan",
                                   "Harness",
                                   "Harness Xtra",
                                   "Harness 20G",
                                   "Honcho",
                                   "Hornet",
                                   "Intrro",
                                   "Landmaster",
                                   "Lariat",
                                   "Lasso",
                                   "Liberty",
                                   "Lorsban 15G",
                                   "Lumax",
                                   "LV-4",
                                   "Marksman",
                                   "Northstar",
                                   "Permit",
                                   "Pinnacle",
                                   "Poast",
                                   "Preference",
                                   "Prowl",
                                   "Pursuit DG",
                                   "Pursuit Plus",
                                   "Python",
                                   "Raptor",
                                   "Resource",
                                   "Rhomene",
                                   "Round Up Ultra",
                                   "Round Up Ultra Max",
                                   "Round Up Weathermax",
                                   "Roundup",
                                   "Scorpion III",
                                   "Select 2EC",
                                   "Sencore",
                                   "Sterling",
                                   "Thimet 20G",
                                   "Tilt",
                                   "Warrior T",
                                   "Other"};
    return types;
}

// The fixed fertilizer type list, built and kept the same way as chemicalTypes, with "Other" last.
const QStringList& fertilizerTypes() {
    static const QStringList types{"10-26-26",
                                   "15-11-25-5-Corn Starter",
                                   "28% Nitrogen",
                                   "32% Nitrogen",
                                   "5-14-42 (Soybeans)",
                                   "7-18-6-2 (Sulfur)-1(Zinc)",
                                   "7-18-36-Corn Starter",
                                   "7-21-7",
                                   "9-23-30-Corn Starter",
                                   "Ammonium Sulphate",
                                   "Anhydrous Ammonia",
                                   "Boron",
                                   "Crop Booster for Beans",
                                   "Croppush",
                                   "Dap 18-46-0",
                                   "Lime",
                                   "Potash 0-0-60",
                                   "Sulfur",
                                   "Urea 46-0-0",
                                   "Zinc Sulphate",
                                   "Other"};
    return types;
}

// Returns one of the three file-level records by reference. They live as long as the program, so a
// caller may hold on to the reference.
const ApplicationKind& applicationKind(Kind kind) {
    switch (kind) {
        case Kind::Seed:
            return kSeed;
        case Kind::Chem:
            return kChem;
        // Fert breaks out to the return below the switch. As a result, any value outside the three
        // enumerators, for example static_cast<Kind>(5), also gets kFert rather than reaching the
        // end of the function without a return.
        case Kind::Fert:
            break;
    }
    return kFert;
}

// Builds one kind's list columns. For each row of kColumns it takes that kind's header and width,
// puts the kind's name in for every "%1" in the source, and stores the result at the row's
// position. For the chemical kind's Type row this gives the header "Chemical", width 1440 and,
// with the name "Chem", the source "ChemType".
std::vector<ListColumn> listColumns(Kind kind) {
    const auto index = static_cast<std::size_t>(kind);
    const QString name = applicationKind(kind).name;
    // Sized up front so each row can be written straight to its position. A position no row names
    // keeps a default ListColumn.
    std::vector<ListColumn> columns(Column::kCount);
    for (const ColumnSpec& spec : kColumns) {
        QString source = QString::fromLatin1(spec.source);
        // Sources without "%1", such as "FieldName", pass through unchanged.
        source.replace(QLatin1String("%1"), name);
        columns[static_cast<std::size_t>(spec.position)] = {QString::fromLatin1(spec.header[index]),
                                                            spec.width[index], spec.alignment,
                                                            source, spec.format};
    }
    return columns;
}

// Gives the layout shared by a whole form. Both specs are function-local statics, built on the
// first call, which also runs their formlayout::font and twipsRect calls; every later call returns
// the same objects.
const FormSpec& formSpec(Form form) {
    using formlayout::font;
    using formlayout::twipsRect;
    // The add form's panels carry two buttons, Clear then Save.
    static const FormSpec add{14670,
                              6795,
                              180,
                              5835,
                              0,
                              {{PanelButton::Clear, 4680}, {PanelButton::Save, 5160}},
                              375,
                              font("Verdana", 9, true),
                              twipsRect(6098, 6240, 2475, 435),
                              font("Verdana", 9.75, true),
                              "Quantity (Units) contains invalid character(s)! "};
    // The edit form's panels carry three buttons: Save, Clear and Delete.
    static const FormSpec edit{
        14670,
        8295,
        120,
        7515,
        1680,
        {{PanelButton::Save, 6240}, {PanelButton::Clear, 6660}, {PanelButton::Delete, 7080}},
        315,
        font("Verdana", 8.25, true),
        twipsRect(6098, 7740, 2475, 435),
        font("Arial Black", 9.75, true),
        "Quantity (Units) amount contains invalid character(s)! "};
    // Every Form value other than Add gets the edit spec.
    return form == Form::Add ? add : edit;
}

}  // namespace fieldrecords
