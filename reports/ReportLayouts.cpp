/*
 * Builds, in code, the stored layout of each of the eleven reports: bands of labels, text boxes,
 * sums and rules placed at fixed positions, each control keeping a fixed name. storedLayout picks
 * one of seven builders by report. The seeding, fertilizer and chemical lists and their by-crop
 * versions share one column table indexed by Kind, and the two expense reports share another
 * indexed by a variant number. Every builder starts from layoutNamed and ends its pages with
 * footerBand, which is the only place the home page setting is used. No state is shared between
 * calls: each call builds a fresh Layout from constant tables.
 */
#include "reports/ReportLayouts.h"

#include <QUrl>
#include <array>
#include <vector>

#include "windowkit/Dates.h"

namespace reports {
namespace {

using report::Align;
using report::Band;
using report::boldFont;
using report::Control;
using report::Format;
using report::label;
using report::Layout;
using report::line;
using report::PageBreak;
using report::sumOf;
using report::textBox;

// As QRgb values these are opaque blues; the trailing comments give the same colours in the stored
// form, whose byte order runs the other way.
constexpr QRgb kDarkBlue = 0xFF0000C0;  // stored as &H00C00000
constexpr QRgb kBlue = 0xFF0000FF;      // stored as &H00FF0000

// Every name, caption and field in the tables is a UTF-8 literal and passes through here to become
// a QString.
QString text(const char* value) { return QString::fromUtf8(value); }

// A band starts with no controls; callers fill its controls afterwards. By default it is not kept
// together and has no page break.
Band band(const char* name, int height, bool keepTogether = false,
          PageBreak pageBreak = PageBreak::None) {
    return Band{text(name), height, keepTogether, pageBreak, {}};
}

// Every report title is a centred bold 14.25 label with the caption "%i" and height 420; callers
// choose only its name, position and width.
Control titleLabel(const char* name, int left, int top, int width) {
    return label(text(name), QStringLiteral("%i"), left, top, width, 420)
        .centred()
        .withFont(boldFont(14.25));
}

// Headings share a height of 435, bold 12 and the dark blue colour; only name, caption, position
// and width vary per report.
Control headingLabel(const char* name, const char* caption, int left, int top, int width) {
    return label(text(name), text(caption), left, top, width, 435)
        .centred()
        .withFont(boldFont(12))
        .coloured(kDarkBlue);
}

// The date label sets no font here; the supplier and telephone lists add bold 8.25 themselves.
Control dateLabel(const char* name, int left, int top, int width, int height) {
    return label(text(name), QStringLiteral("%d"), left, top, width, height).rightAligned();
}

// The page footer every layout ends its pages with: page numbers at the left, the
// product name in the middle, the maker's web address at the right, a rule above.
struct Footer {
    // Indexed together with the captions and left edges that footerBand builds, so entry i of each
    // array describes the same label.
    const char* names[6];  // "Page", "%p", "of", "%P", product name, web address
    int widths[6];
    int heights[6];
    // The first four labels have fixed left edges in footerBand; only the product name's and the
    // web address's left edges vary per report.
    int productLeft;
    const char* product;
    int webLeft;
    // When set, the web address label is right-aligned inside its box; the expense, supplier and
    // telephone footers set it.
    bool webRight;
    // Name of the horizontal rule the footer band carries; ruleWidth is its width from left edge
    // 144.
    const char* rule;
    int ruleWidth;
};

// The maker's web address as the footer's narrow box can show it: the site's name
// ("www.example.org") when the setting is a web page's address, else the setting itself.
QString webAddress(const QString& homePage) {
    const QUrl url(homePage, QUrl::StrictMode);
    return url.isValid() && !url.host().isEmpty() ? url.host() : homePage;
}

// Builds six labels on one line at top 144 and then the rule, in that order. The caption "Page" at
// 144, "%p" at 576, "of" at 864 and "%P" at 1152 stay at the same places in every report.
Band footerBand(int height, PageBreak pageBreak, const Footer& f, const QString& homePage) {
    Band b = band("Section3", height, false, pageBreak);
    const int lefts[6] = {144, 576, 864, 1152, f.productLeft, f.webLeft};
    const QString captions[6] = {QStringLiteral("Page"), QStringLiteral("%p"),
                                 QStringLiteral("of"),   QStringLiteral("%P"),
                                 text(f.product),        webAddress(homePage)};
    for (int i = 0; i < 6; ++i) {
        Control c = label(text(f.names[i]), captions[i], lefts[i], 144, f.widths[i], f.heights[i]);
        // Only "%p", "of" and the product name are centred; "Page" and "%P" keep the default
        // alignment, and the address is handled below.
        if (i == 1 || i == 2 || i == 4) c.centred();
        if (i == 5) {
            c.literal();  // a setting: printed as it stands
            if (f.webRight) c.rightAligned();
        }
        b.controls.push_back(c);
    }
    // Width is ruleWidth and height 0, so the rule is horizontal, at top 432 in the band.
    b.controls.push_back(line(text(f.rule), 144, 432, f.ruleWidth, 0));
    return b;
}

// Vertical rules, one at every column edge, named from `firstNumber` on.
void columnRules(Band& b, const std::vector<int>& edges, int firstNumber, int top, int length,
                 int firstLength) {
    // Each rule has width 0, so it is vertical. Names run on from firstNumber: the application
    // detail passes 19 with fourteen edges, giving Line19 to Line32, which is why
    // applicationDetail's closing rule is Line33. Only the first edge uses firstLength.
    for (std::size_t i = 0; i < edges.size(); ++i) {
        b.controls.push_back(line(QStringLiteral("Line%1").arg(firstNumber + static_cast<int>(i)),
                                  edges[i], top, 0, i == 0 ? firstLength : length));
    }
}

// The report header and footer start as empty zero-height bands named Section4 and Section5;
// expenseList and weatherDiary replace the footer with their own.
Layout layoutNamed(Report report, int width) {
    Layout layout;
    layout.name = reportName(report);
    layout.width = width;
    // A stored date reads as the windows read it.
    layout.readDate = dates::fromStored;
    layout.reportHeader = band("Section4", 0);
    layout.reportFooter = band("Section5", 0);
    return layout;
}

// ---- Seeding, fertilizer and chemical records: the lists and the lists by crop ----

enum Kind { Seed, Fert, Chem };

// Each three-entry array is indexed by Kind (Seed 0, Fert 1, Chem 2). The caption and box names
// are shared by all three kinds, so the fertilizer and chemical layouts also use the seeding box
// names such as txtSeedID.
struct ApplicationColumn {
    const char* captionName;
    const char* caption[3];
    int left[3];
    int captionWidth[3];
    int captionHeight;
    const char* boxName;
    const char* field[3];
    int boxWidth[3];
    int boxHeight;
    Align align;
    Format format;
};

// The thirteen columns, as seeding / fertilizer / chemical.
const ApplicationColumn kApplicationColumns[] = {
    {"Label9",
     {"ID", "ID", "ID"},
     {144, 144, 144},
     {720, 720, 720},
     285,
     "txtSeedID",
     {"SeedID", "FertID", "ChemID"},
     {720, 720, 720},
     285,
     Align::Center,
     Format::None},
    {"Label10",
     {"Field Name / Location", "Field Name / Location", "Field Name / Location"},
     {864, 864, 864},
     {2448, 2445, 2160},
     285,
     "txtFieldName",
     {"FieldName", "FieldName", "FieldName"},
     {2448, 2445, 2160},
     285,
     Align::Center,
     Format::None},
    {"Label18",
     {"Crop", "Crop", "Crop"},
     {3312, 3312, 3024},
     {1290, 1290, 1290},
     285,
     "txtFieldCrop",
     {"FieldCrop", "FieldCrop", "FieldCrop"},
     {1290, 1290, 1290},
     285,
     Align::Center,
     Format::None},
    {"Label12",
     {"Seed #", "Fert No.", "Chemical"},
     {4608, 4608, 4320},
     {1005, 1005, 1872},
     285,
     "txtSeedNumber",
     {"SeedNumber", "FertNumber", "ChemType"},
     {1005, 1005, 1872},
     285,
     Align::Center,
     Format::None},
    {"Label15",
     {"Amt", "Amt", "Amt"},
     {5616, 5616, 6192},
     {720, 720, 570},
     285,
     "txtSeedAmount",
     {"SeedAmount", "FertAmount", "ChemAmount"},
     {720, 720, 570},
     285,
     Align::Center,
     Format::None},
    {"Label16",
     {"Units", "Units", "Units"},
     {6336, 6336, 6768},
     {870, 870, 585},
     300,
     "txtSeedAmountType",
     {"SeedAmountType", "FertAmountType", "ChemAmountType"},
     {870, 870, 585},
     300,
     Align::Center,
     Format::None},
    {"Label17",
     {"Cost", "Cost", "Cost"},
     {7200, 7200, 7344},
     {864, 855, 864},
     285,
     "txtSeedCost",
     {"SeedCost", "FertCost", "ChemCost"},
     {804, 795, 795},
     285,
     Align::Right,
     Format::Currency},
    {"Label20",
     {"Acres", "Acres", "Acres"},
     {8064, 8064, 8208},
     {720, 720, 585},
     300,
     "txtAcresCovered",
     {"AcresCovered", "AcresCovered", "AcresCovered"},
     {675, 675, 540},
     300,
     Align::Right,
     Format::WholeNumber},
    {"Label11",
     {"UPA", "UPA", "UPA"},
     {8784, 8784, 8784},
     {720, 720, 720},
     285,
     "txtRatePerAcre",
     {"RatePerAcre", "RatePerAcre", "RatePerAcre"},
     {690, 690, 690},
     285,
     Align::Right,
     Format::TwoDecimals},
    {"Label22",
     {"Units", "Units", "Units"},
     {9504, 9504, 9504},
     {720, 720, 720},
     300,
     "txtRatePerAcreQty",
     {"RatePerAcreQty", "RatePerAcreQty", "RatePerAcreQty"},
     {720, 720, 720},
     300,
     Align::Center,
     Format::None},
    {"Label19",
     {"Applicator Type", "Application Type", "Application Type"},
     {10224, 10224, 10224},
     {1872, 1875, 1875},
     285,
     "txtApplicator",
     {"Applicator", "Applicator", "Applicator"},
     {1872, 1875, 1875},
     285,
     Align::Center,
     Format::None},
    {"Label13",
     {"Manufacturer", "Manufacturer", "Manufacturer"},
     {12096, 12096, 12096},
     {1425, 1425, 1425},
     285,
     "txtManufacturer",
     {"Manufacturer", "Manufacturer", "Manufacturer"},
     {1440, 1440, 1440},
     285,
     Align::Center,
     Format::None},
    {"Label21",
     {"Planted", "Applied", "Applied"},
     {13536, 13536, 13536},
     {870, 870, 870},
     285,
     "txtAppDate",
     {"AppDate", "AppDate", "AppDate"},
     {870, 870, 870},
     285,
     Align::Center,
     Format::Date},
};

// One edge per column at that kind's left position, plus a closing edge at 14400, giving fourteen.
// For Chem this runs 144, 864, 3024, 4320 and so on to 13536, then 14400.
std::vector<int> applicationEdges(Kind kind) {
    std::vector<int> edges;
    for (const ApplicationColumn& column : kApplicationColumns) edges.push_back(column.left[kind]);
    edges.push_back(14400);
    return edges;
}

// The caption row at `top`; the by-crop layouts differ in a few widths and one caption.
void applicationCaptions(Band& b, Kind kind, bool byCrop, int top) {
    // The by-crop overrides below apply only when byCrop is set. They match controls by caption
    // name and change either a width or, for fertilizer, the Label19 caption, which becomes the
    // seeding wording.
    for (const ApplicationColumn& column : kApplicationColumns) {
        const QString name = text(column.captionName);
        QString caption = text(column.caption[kind]);
        int width = column.captionWidth[kind];
        if (byCrop) {
            // For example, the seeding by-crop Label10 is 2445 wide instead of the table's 2448.
            if (kind == Seed && name == QLatin1String("Label10")) width = 2445;
            if (kind == Seed && name == QLatin1String("Label17")) width = 855;
            if (kind == Seed && name == QLatin1String("Label19")) width = 1875;
            if (kind == Chem && name == QLatin1String("Label12")) width = 1860;
            if (kind == Chem && name == QLatin1String("Label17")) width = 870;
            if (kind == Fert && name == QLatin1String("Label19"))
                caption = QStringLiteral("Applicator Type");
        }
        // Every caption is centred bold 8.25, at the kind's left edge and the column's own caption
        // height.
        b.controls.push_back(
            label(name, caption, column.left[kind], top, width, column.captionHeight)
                .centred()
                .withFont(boldFont(8.25)));
    }
}

// One record's row of cells: the thirteen values and the row's rules.
Band applicationDetail(Kind kind, bool byCrop) {
    // The keep-together flag is set on every by-crop row and on the seeding list's rows. The
    // fertilizer and chemical lists leave it off.
    const bool keepTogether = byCrop || kind == Seed;
    Band b = band("Section1", 450, keepTogether);
    for (const ApplicationColumn& column : kApplicationColumns) {
        QString name = text(column.boxName);
        int width = column.boxWidth[kind];
        // Width overrides mirror applicationCaptions for the same kinds. The one name change is
        // checked against the table's box name, so it must run before the box is built.
        if (byCrop) {
            if (kind == Seed && name == QLatin1String("txtFieldName")) width = 2445;
            if (kind == Seed && name == QLatin1String("txtSeedCost")) width = 795;
            if (kind == Seed && name == QLatin1String("txtApplicator")) width = 1875;
            if (kind == Chem && name == QLatin1String("txtSeedNumber")) width = 1860;
            // For fertilizer and chemical the group header's crop box is named txtFieldCrop, so
            // the detail's crop box takes the name Text1. For seeding the two names are the other
            // way round.
            if (kind != Seed && name == QLatin1String("txtFieldCrop"))
                name = QStringLiteral("Text1");
        }
        Control box =
            textBox(name, text(column.field[kind]), column.left[kind], 144, width, column.boxHeight)
                .formatted(column.format);
        // Alignment comes from the table: centred for text and dates, right-aligned for cost,
        // acres and rate.
        box.align = column.align;
        b.controls.push_back(box);
    }
    // Rules Line19 to Line32 start at the row's top and are all 435 long, so they span the
    // 450-high band down to the closing rule at 432.
    columnRules(b, applicationEdges(kind), 19, 0, 435, 435);
    b.controls.push_back(line(QStringLiteral("Line33"), 144, 432, 14250, 0));
    return b;
}

// The caption row's rules: two across the grid and one at every column edge.
void applicationCaptionRules(Band& b, Kind kind, int top, int firstLength) {
    // Line2 and Line18 are placed identically at top + 432; both are kept so each control keeps
    // its name.
    b.controls.push_back(line(QStringLiteral("Line1"), 144, top, 14250, 0));
    b.controls.push_back(line(QStringLiteral("Line2"), 144, top + 432, 14250, 0));
    b.controls.push_back(line(QStringLiteral("Line18"), 144, top + 432, 14250, 0));
    // The edge rules are Line4 to Line17; only the first edge takes firstLength, and the others
    // are 420 long.
    columnRules(b, applicationEdges(kind), 4, top, 420, firstLength);
}

// The heading, date position, first rule length and footer are the only parts that differ between
// the three kinds; the rest comes from the shared column table.
Layout applicationList(Report report, Kind kind, const QString& homePage) {
    static const char* const headings[] = {"Seeding / Planting Report",
                                           "Fertilizer Application Report",
                                           "Chemical Application Report"};
    Layout layout = layoutNamed(report, 14595);
    layout.pageHeader = band("Section2", 2175);
    layout.pageHeader.controls = {
        titleLabel("Label1", 1455, 0, 11685),
        headingLabel("Label2", headings[kind], 4200, 720, 6195),
        dateLabel("Label8", kind == Seed ? 12960 : 13104, 1152, 1440, 300),
    };
    // Captions sit at 1872, 144 below the rules that start at 1728, so each caption lies inside
    // its 432-high row.
    applicationCaptions(layout.pageHeader, kind, false, 1872);
    applicationCaptionRules(layout.pageHeader, kind, 1728, kind == Seed ? 432 : 435);
    layout.detail = applicationDetail(kind, false);

    // The seeding footer differs from the other two only in label widths, heights and the product
    // name's left edge, 5641 against 5632.
    const Footer seed{{"Label3", "Label4", "Label5", "Label6", "Label7", "Label14"},
                      {432, 288, 288, 432, 3312, 1860},
                      {288, 288, 285, 288, 288, 285},
                      5641,
                      "Furrowmark",
                      12528,
                      false,
                      "Line3",
                      14250};
    const Footer other{{"Label3", "Label4", "Label5", "Label6", "Label7", "Label14"},
                       {435, 285, 285, 435, 3330, 1860},
                       {285, 285, 285, 285, 285, 285},
                       5632,
                       "Furrowmark",
                       12528,
                       false,
                       "Line3",
                       14250};
    // Only the seeding list's page footer carries a page break after it.
    layout.pageFooter = footerBand(435, kind == Seed ? PageBreak::After : PageBreak::None,
                                   kind == Seed ? seed : other, homePage);
    return layout;
}

// The per-kind tables below hold the control names and sizes that differ between the three by-crop
// reports; each is indexed by Kind.
Layout applicationByCrop(Report report, Kind kind, const QString& homePage) {
    static const char* const headings[] = {"Seeding / Planting  By Crop Report",
                                           "Fertilizer Application  By Crop Report",
                                           "Chemical Application By Crop Report"};
    static const char* const titleNames[] = {"Label1", "Label1", "Label2"};
    static const char* const headingNames[] = {"Label2", "Label2", "Label3"};
    static const char* const dateNames[] = {"Label8", "Label24", "Label8"};
    static const int ruleLefts[] = {3913, 3907, 3888};
    static const int ruleWidths[] = {6768, 6780, 6780};

    Layout layout = layoutNamed(report, 14595);
    // Set for both by-crop applications and the expenses by crop; these are the only layouts that
    // fill groupHeader and groupFooter.
    layout.grouped = true;
    layout.pageHeader = band("Section2", 1590);
    layout.pageHeader.controls = {
        titleLabel(titleNames[kind], 1455, 0, 11685),
        headingLabel(headingNames[kind], headings[kind], 4200, 720, 6195),
        dateLabel(dateNames[kind], 12960, 1152, 1440, kind == Fert ? 288 : 300),
        line(QStringLiteral("Line34"), ruleLefts[kind], 1584, ruleWidths[kind], 0),
    };

    // The crop line above the caption row.
    static const char* const cropLabelNames[] = {"Label3", "Label3", "Label1"};
    // The fertilizer caption has no colon; the other two have one.
    static const char* const cropLabels[] = {"Crop:", "Crop", "Crop:"};
    static const char* const cropBoxNames[] = {"Text1", "txtFieldCrop", "txtFieldCrop"};
    static const int cropBoxWidths[] = {4605, 5190, 6336};
    const int cropHeight = kind == Chem ? 300 : 285;
    // Seeding and fertilizer break the page before each crop's header. Chemical does not, and like
    // the other two relies on the group footer's break after.
    layout.groupHeader =
        band("Section6", 1170, false, kind == Chem ? PageBreak::None : PageBreak::Before);
    layout.groupHeader.controls = {
        label(text(cropLabelNames[kind]), text(cropLabels[kind]), 144, 144, 720, cropHeight)
            .withFont(boldFont(12)),
        textBox(text(cropBoxNames[kind]), QStringLiteral("FieldCrop"), 864, 144,
                cropBoxWidths[kind], cropHeight)
            .ofGroup()
            .withFont(boldFont(12))
            .coloured(kBlue),
    };
    // Captions at 864 and rules from 720 put the caption row below the crop line at 144; every
    // kind's first edge rule is 435 long here.
    applicationCaptions(layout.groupHeader, kind, true, 864);
    applicationCaptionRules(layout.groupHeader, kind, 720, 435);

    layout.detail = applicationDetail(kind, true);

    // The group footer shows one label and the sum of the kind's cost field over the crop's
    // records, formatted as currency.
    static const char* const sumLabelNames[] = {"Label24", "Label23", "Label24"};
    static const char* const sumLabels[] = {"Cost Per Crop", "Cost Per Crop:", "Cost Per Crop:"};
    static const int sumLabelWidths[] = {1296, 1296, 1305};
    static const int sumLabelHeights[] = {288, 288, 285};
    static const char* const costFields[] = {"SeedCost", "FertCost", "ChemCost"};
    static const int sumWidths[] = {1440, 1296, 1290};
    static const int sumHeights[] = {288, 285, 285};
    // The break after each group footer starts every crop's records on a new page.
    layout.groupFooter = band("Section7", 435, false, PageBreak::After);
    layout.groupFooter.controls = {
        label(text(sumLabelNames[kind]), text(sumLabels[kind]), 144, 144, sumLabelWidths[kind],
              sumLabelHeights[kind])
            .withFont(boldFont(8.25)),
        sumOf(QStringLiteral("Function1"), text(costFields[kind]), 1440, 144, sumWidths[kind],
              sumHeights[kind])
            .withFont(boldFont(8.25))
            .formatted(Format::Currency),
    };

    // These names differ per kind so that within one layout no two labels share a name.
    // Fertilizer's date is Label24 and its sum label Label23, so its product name and address
    // become Label8 and Label14.
    static const char* const productNames[] = {"Label14", "Label8", "Label14"};
    static const char* const webNames[] = {"Label23", "Label14", "Label23"};
    const Footer footer{
        {"Label4", "Label5", "Label6", "Label7", productNames[kind], webNames[kind]},
        {435, 285, 285, 435, kind == Seed ? 3300 : 3330, 1860},
        {285, 285, 285, 285, 285, 285},
        kind == Seed ? 5641 : 5632,
        "Furrowmark",
        12528,
        false,
        "Line3",
        14250};
    // Every by-crop footer breaks the page after it; only the seeding product width and left edge
    // differ.
    layout.pageFooter = footerBand(435, PageBreak::After, footer, homePage);
    return layout;
}

// ---- Expenses: the list with its grand totals, and the expenses by crop ----

struct ExpenseColumn {
    const char* caption;
    // Index 0 is rptExpenses and 1 is rptExpByCrop. The by-crop names run one label higher,
    // because Label9 there is the group header's "Crop:" label.
    const char* captionName[2];  // rptExpenses, rptExpByCrop
    // A single left edge serves both variants, so the two reports share the same column edges.
    int left;
    int captionWidth[2];
    int captionHeight;
    const char* field;
    const char* boxName;
    int boxWidth[2];
    int boxHeight;
    Align align;
    Format format;
};

// Fourteen columns. Both variants skip Label14 in the captions, because the footer's web address
// label takes that name.
const ExpenseColumn kExpenseColumns[] = {
    {"Exp ID",
     {"Label9", "Label10"},
     144,
     {864, 870},
     285,
     "ExpID",
     "txtExpID",
     {864, 870},
     285,
     Align::Center,
     Format::None},
    {"Crop",
     {"Label10", "Label11"},
     1008,
     {1440, 1440},
     285,
     "Crop",
     "txtCrop",
     {1440, 1440},
     285,
     Align::Center,
     Format::None},
    {"Field Name",
     {"Label11", "Label12"},
     2448,
     {2160, 2160},
     300,
     "FieldName",
     "txtFieldName",
     {2160, 2160},
     300,
     Align::Center,
     Format::None},
    {"Seed",
     {"Label12", "Label13"},
     4608,
     {1008, 1005},
     285,
     "Seed",
     "txtSeed",
     {950, 945},
     285,
     Align::Right,
     Format::Currency},
    {"Chem",
     {"Label13", "Label15"},
     5616,
     {1008, 1005},
     285,
     "Chem",
     "txtChem",
     {950, 945},
     285,
     Align::Right,
     Format::Currency},
    {"Fert",
     {"Label15", "Label16"},
     6624,
     {855, 855},
     285,
     "Fert",
     "txtFert",
     {795, 795},
     285,
     Align::Right,
     Format::Currency},
    {"Fuel",
     {"Label16", "Label17"},
     7488,
     {870, 870},
     285,
     "Fuel",
     "txtFuel",
     {810, 810},
     285,
     Align::Right,
     Format::Currency},
    {"Labor",
     {"Label17", "Label18"},
     8352,
     {870, 870},
     285,
     "Labor",
     "txtLabor",
     {795, 795},
     285,
     Align::Right,
     Format::Currency},
    {"Maint",
     {"Label18", "Label19"},
     9216,
     {864, 870},
     285,
     "Maint",
     "txtMaint",
     {800, 795},
     285,
     Align::Right,
     Format::Currency},
    {"Repairs",
     {"Label19", "Label20"},
     10080,
     {864, 855},
     300,
     "Repairs",
     "txtRepairs",
     {800, 795},
     300,
     Align::Right,
     Format::Currency},
    {"Utils",
     {"Label20", "Label21"},
     10944,
     {864, 870},
     285,
     "Utils",
     "txtUtils",
     {800, 810},
     285,
     Align::Right,
     Format::Currency},
    {"Parts",
     {"Label21", "Label22"},
     11808,
     {864, 855},
     285,
     "Parts",
     "txtParts",
     {800, 795},
     285,
     Align::Right,
     Format::Currency},
    {"Other",
     {"Label22", "Label23"},
     12672,
     {864, 870},
     300,
     "Other",
     "txtOther",
     {800, 810},
     300,
     Align::Right,
     Format::Currency},
    {"Exp Date",
     {"Label23", "Label24"},
     13536,
     {870, 870},
     285,
     "AddDate",
     "txtAddDate",
     {870, 870},
     285,
     Align::Center,
     Format::Date},
};

// Fifteen edges: the fourteen column lefts and the closing edge at 14400.
std::vector<int> expenseEdges() {
    std::vector<int> edges;
    for (const ExpenseColumn& column : kExpenseColumns) edges.push_back(column.left);
    edges.push_back(14400);
    return edges;
}

// The caption row: its rules from `top`, its captions at `top` + 144.
void expenseCaptionRow(Band& b, int variant, int top, int topRuleWidth) {
    // The top rule's width comes from the caller: 14256 in the list and 14265 by crop. The rule
    // below the captions is always 14250 wide.
    b.controls.push_back(line(QStringLiteral("Line2"), 144, top, topRuleWidth, 0));
    b.controls.push_back(line(QStringLiteral("Line1"), 144, top + 432, 14250, 0));
    // Fifteen edge rules, Line4 to Line18, each 435 long, following Line1 and Line2.
    columnRules(b, expenseEdges(), 4, top, 435, 435);
    for (const ExpenseColumn& column : kExpenseColumns) {
        b.controls.push_back(label(text(column.captionName[variant]), text(column.caption),
                                   column.left, top + 144, column.captionWidth[variant],
                                   column.captionHeight)
                                 .centred()
                                 .withFont(boldFont(8.25)));
    }
}

Band expenseDetail(int variant) {
    // Expense rows are kept together in both variants, unlike the fertilizer and chemical lists.
    Band b = band("Section1", 450, true);
    for (const ExpenseColumn& column : kExpenseColumns) {
        Control box = textBox(text(column.boxName), text(column.field), column.left, 144,
                              column.boxWidth[variant], column.boxHeight)
                          .formatted(column.format);
        box.align = column.align;
        b.controls.push_back(box);
    }
    // Rules Line19 to Line33, then Line34 closes the row at 432.
    columnRules(b, expenseEdges(), 19, 0, 435, 435);
    b.controls.push_back(line(QStringLiteral("Line34"), 144, 432, 14250, 0));
    return b;
}

// The ten totals in two columns of five, each a label and the sum of one amount.
void expenseTotals(Band& b, int firstLabel, int labelLeft, int sumLeft, int secondLabelLeft,
                   int secondSumLeft) {
    struct Total {
        const char* caption;
        const char* field;
        int height;
    };
    // Captions are printed as they stand. The fields are the amount columns of kExpenseColumns, so
    // the totals follow the same order as the amounts in the detail row.
    static const Total totals[10] = {
        {"Seed", "Seed", 285},       {"Chenicals", "Chem", 300},  {"Fertilizer", "Fert", 285},
        {"Fuel", "Fuel", 285},       {"Labor", "Labor", 300},     {"Maintenance", "Maint", 285},
        {"Repairs", "Repairs", 285}, {"Utilities", "Utils", 285}, {"Parts", "Parts", 285},
        {"Other", "Other", 300},
    };
    // Five rows, 288 apart, shared by both columns of totals.
    static const int rowTops[5] = {144, 432, 720, 1008, 1296};
    // Totals 0 to 4 go in the first column and 5 to 9 in the second, at the same five row tops.
    // For example, i = 7 gives "Utilities" at the second column's label left, top 720, named
    // Label(firstLabel + 7), with its sum Function8 at secondSumLeft.
    for (int i = 0; i < 10; ++i) {
        const bool second = i >= 5;
        const int top = rowTops[i % 5];
        const Total& total = totals[i];
        b.controls.push_back(label(QStringLiteral("Label%1").arg(firstLabel + i),
                                   text(total.caption), second ? secondLabelLeft : labelLeft, top,
                                   second ? 1005 : 855, total.height));
        // Only the Labor and Other sums are 300 high; the "Chenicals" label is, its sum not.
        const int sumHeight = (i == 4 || i == 9) ? 300 : 285;
        // Sums are named Function1 to Function10 in both expense layouts, each 1155 wide,
        // right-aligned and formatted as currency.
        b.controls.push_back(sumOf(QStringLiteral("Function%1").arg(i + 1), text(total.field),
                                   second ? secondSumLeft : sumLeft, top, 1155, sumHeight)
                                 .rightAligned()
                                 .formatted(Format::Currency));
    }
}

// The list shows "The Furrowmark" at 5632 and the by-crop report "Furrowmark" at 5616. Both
// right-align the web address.
Footer expenseFooter(bool list) {
    return Footer{{"Label3", "Label4", "Label5", "Label6", "Label7", "Label14"},
                  {435, 285, 285, 435, 3330, 1860},
                  {285, 285, 285, 285, 285, 285},
                  list ? 5632 : 5616,
                  list ? "The Furrowmark" : "Furrowmark",
                  12528,
                  true,
                  "Line3",
                  14250};
}

Layout expenseList(const QString& homePage) {
    Layout layout = layoutNamed(Report::rptExpenses, 14595);
    layout.pageHeader = band("Section2", 1890);
    layout.pageHeader.controls = {
        titleLabel("Label1", 1455, 0, 11685),
        headingLabel("Label2", "Expenses  Report", 4200, 720, 6195),
        dateLabel("Label8", 12960, 1152, 1440, 300),
    };
    // Caption row at 1440 inside the 1890-high page header, with the top rule 14256 wide.
    expenseCaptionRow(layout.pageHeader, 0, 1440, 14256);
    layout.detail = expenseDetail(0);
    // The report footer is 1728 high, kept together and followed by a page break. It holds a
    // Summary heading, a hidden rule and the ten grand totals.
    layout.reportFooter = band("Section5", 1728, true, PageBreak::After);
    layout.reportFooter.controls = {
        label(QStringLiteral("Label34"), QStringLiteral("Summary"), 144, 144, 1584, 432)
            .withFont(boldFont(14.25)),
        line(QStringLiteral("Line35"), 1440, 1728, 8640, 0).hidden(),
    };
    // The totals' labels are Label24 to Label33, placed after the caption labels, and Label34 is
    // the Summary heading.
    expenseTotals(layout.reportFooter, 24, 2160, 3024, 4896, 5904);
    layout.pageFooter = footerBand(435, PageBreak::After, expenseFooter(true), homePage);
    return layout;
}

Layout expensesByCrop(const QString& homePage) {
    Layout layout = layoutNamed(Report::rptExpByCrop, 14595);
    // Each crop is a group: its header names the crop and repeats the caption row, and its footer
    // gives that crop's totals.
    layout.grouped = true;
    layout.pageHeader = band("Section2", 1455);
    layout.pageHeader.controls = {
        titleLabel("Label1", 1455, 0, 11685),
        headingLabel("Label2", "Expenses  By Crop Report", 4200, 720, 6195),
        dateLabel("Label8", 12960, 1152, 1440, 300),
    };
    layout.groupHeader = band("Section6", 1455);
    layout.groupHeader.controls = {
        label(QStringLiteral("Label9"), QStringLiteral("Crop:"), 144, 288, 1008, 432)
            .withFont(boldFont(14.25)),
        textBox(QStringLiteral("Text1"), QStringLiteral("Crop"), 1152, 288, 4170, 435)
            .ofGroup()
            .withFont(boldFont(14.25))
            .coloured(kBlue),
    };
    // Caption row at 1008, below the crop line at 288; the variant 1 names come from the second
    // column of each entry.
    expenseCaptionRow(layout.groupHeader, 1, 1008, 14265);
    layout.detail = expenseDetail(1);
    // The footer repeats the crop in Text2 above the totals, with a page break after each crop.
    layout.groupFooter = band("Section7", 1728, false, PageBreak::After);
    layout.groupFooter.controls = {
        textBox(QStringLiteral("Text2"), QStringLiteral("Crop"), 144, 144, 4176, 420)
            .ofGroup()
            .withFont(boldFont(14.25))
            .coloured(kBlue),
        line(QStringLiteral("Line35"), 1440, 1728, 10080, 0).hidden(),
    };
    // Totals start at Label25, because by crop the captions run up to Label24.
    expenseTotals(layout.groupFooter, 25, 4608, 5472, 7344, 8352);
    layout.pageFooter = footerBand(435, PageBreak::After, expenseFooter(false), homePage);
    return layout;
}

// ---- Suppliers: the card list and the telephone list ----

Layout supplierList(const QString& homePage) {
    // Portrait and 10620 wide, against 14595 for the landscape lists above.
    Layout layout = layoutNamed(Report::rptSuppliers, 10620);
    layout.orientation = report::Orientation::Portrait;
    layout.pageHeader = band("Section2", 1455);
    layout.pageHeader.controls = {
        titleLabel("Label1", 701, 0, 9218),
        headingLabel("Label2", "Supplier Information List", 3221, 720, 4179),
        dateLabel("Label8", 8640, 1152, 1728, 300).withFont(boldFont(8.25)),
        line(QStringLiteral("Line6"), 144, 1440, 10215, 0),
    };

    // Field names need not match captions: "State/Prov" reads State and "Postal Code" reads Zip.
    struct Row {
        const char* captionName;
        const char* caption;
        const char* field;
        const char* boxName;
        int boxWidth;
    };
    static const Row left[5] = {{"Label4", "Supplier", "Supplier", "txtSupplier", 4032},
                                {"Label5", "Address", "Address", "txtAddress", 4032},
                                {"Label6", "City", "City", "txtCity", 4032},
                                {"Label7", "State/Prov", "State", "txtState", 1296},
                                {"Label9", "Postal Code", "Zip", "txtZip", 1296}};
    static const Row right[5] = {{"Label10", "Phone", "Phone", "txtPhone", 2736},
                                 {"Label11", "FAX", "FAX", "txtFAX", 2736},
                                 {"Label15", "Contact", "Contact", "txtContact", 3744},
                                 {"Label12", "Email", "Email", "txtEmail", 3744},
                                 {"Label13", "URL", "URL", "txtURL", 3744}};
    static const int rowTops[5] = {144, 432, 720, 1008, 1296};
    const report::Font bold = boldFont(8.25);
    layout.detail = band("Section1", 4035, true);
    std::vector<Control>& card = layout.detail.controls;
    // Each of the five rows adds four bold controls, all 288 high: a caption at 288 and its box at
    // 1440 on the left, and a caption at 5760 and its box at 6624 on the right.
    for (int i = 0; i < 5; ++i) {
        card.push_back(
            label(text(left[i].captionName), text(left[i].caption), 288, rowTops[i], 1152, 288)
                .withFont(bold));
        card.push_back(textBox(text(left[i].boxName), text(left[i].field), 1440, rowTops[i],
                               left[i].boxWidth, 288)
                           .withFont(bold));
        card.push_back(
            label(text(right[i].captionName), text(right[i].caption), 5760, rowTops[i], 864, 288)
                .withFont(bold));
        card.push_back(textBox(text(right[i].boxName), text(right[i].field), 6624, rowTops[i],
                               right[i].boxWidth, 288)
                           .withFont(bold));
    }
    // The notes heading sits between Line1 and Line2, and the notes box below them is 1584 high.
    card.push_back(line(QStringLiteral("Line1"), 144, 1584, 10215, 0));
    card.push_back(label(QStringLiteral("Label14"), QStringLiteral("Notes"), 144, 1728, 10224, 285)
                       .centred()
                       .withFont(bold));
    card.push_back(line(QStringLiteral("Line2"), 144, 2016, 10215, 0));
    card.push_back(
        textBox(QStringLiteral("txtNotes"), QStringLiteral("Notes"), 288, 2160, 9936, 1584)
            .withFont(bold));
    // Line7 and Line4 close the card at the top and at 3744, and Line3 and Line5 are its sides.
    // Line8, below the card, is hidden.
    card.push_back(line(QStringLiteral("Line7"), 144, 0, 10215, 0));
    card.push_back(line(QStringLiteral("Line4"), 144, 3744, 10215, 0));
    card.push_back(line(QStringLiteral("Line3"), 144, 0, 0, 3744));
    card.push_back(line(QStringLiteral("Line5"), 10368, 0, 0, 3744));
    card.push_back(line(QStringLiteral("Line8"), 2448, 4032, 5760, 0).hidden());

    // The address is right-aligned at 8496, within the narrower portrait page.
    const Footer footer{{"Label17", "Label18", "Label19", "Label20", "Label3", "Label16"},
                        {420, 300, 288, 576, 3456, 1872},
                        {285, 285, 288, 288, 288, 285},
                        3582,
                        "Furrowmark",
                        8496,
                        true,
                        "Line9",
                        10215};
    layout.pageFooter = footerBand(435, PageBreak::After, footer, homePage);
    return layout;
}

// Portrait like the supplier list. Each record is a single 435-high row of five columns under a
// caption row in the page header.
Layout telephoneList(const QString& homePage) {
    Layout layout = layoutNamed(Report::rptAddressBook, 10620);
    layout.orientation = report::Orientation::Portrait;
    layout.pageHeader = band("Section2", 2016);
    layout.pageHeader.controls = {
        titleLabel("Label1", 698, 144, 9225),
        headingLabel("Label2", "Supplier Telephone List", 3218, 864, 4185),
        dateLabel("Label8", 8640, 1296, 1725, 300).withFont(boldFont(8.25)),
        line(QStringLiteral("Line1"), 144, 1584, 10215, 0),
        line(QStringLiteral("Line8"), 144, 2016, 10227, 0),
    };
    struct Column {
        const char* caption;
        const char* captionName;
        int left;
        int captionWidth;
        const char* field;
        const char* boxName;
        int boxWidth;
    };
    static const Column columns[5] = {
        {"Supplier Name", "Label3", 144, 2730, "Supplier", "txtSupplier", 2736},
        {"Contact Name", "Label6", 2880, 2160, "Contact", "txtContact", 2160},
        {"Telephone", "Label4", 5040, 1869, "Phone", "txtPhone", 1872},
        {"FAX Phone", "Label5", 6912, 1440, "FAX", "txtFAX", 1440},
        {"City", "Label7", 8352, 2010, "City", "txtCity", 2016},
    };
    // Five column lefts and a closing edge at 10368, the right edge of the 10215-wide rules from
    // 144.
    static const int edges[6] = {144, 2880, 5040, 6912, 8352, 10368};
    layout.detail = band("Section1", 435, true);
    // The detail starts with its top and bottom rules; the boxes and the vertical rules are
    // appended after them.
    layout.detail.controls = {line(QStringLiteral("Line9"), 144, 0, 10215, 0),
                              line(QStringLiteral("Line16"), 144, 432, 10215, 0)};
    // Each column's caption goes into the page header at 1728 and its box into the detail at 144
    // in the same pass, so both rows keep the same column order.
    for (const Column& column : columns) {
        layout.pageHeader.controls.push_back(label(text(column.captionName), text(column.caption),
                                                   column.left, 1728, column.captionWidth, 285)
                                                 .centred()
                                                 .withFont(boldFont(9))
                                                 .coloured(kBlue));
        layout.detail.controls.push_back(textBox(text(column.boxName), text(column.field),
                                                 column.left, 144, column.boxWidth, 285)
                                             .centred()
                                             .withFont(boldFont(8.25)));
    }
    // Header rules are named Line2 to Line7 and start at 1584; detail rules are Line10 to Line15
    // and start at the row's top.
    for (int i = 0; i < 6; ++i) {
        // The third edge's rules are 420 long in the caption row and 435 in a record's.
        layout.pageHeader.controls.push_back(
            line(QStringLiteral("Line%1").arg(2 + i), edges[i], 1584, 0, i == 2 ? 420 : 432));
        layout.detail.controls.push_back(
            line(QStringLiteral("Line%1").arg(10 + i), edges[i], 0, 0, i == 2 ? 435 : 432));
    }

    // Every footer label here is 300 high, so the footer band is 447 high instead of 435.
    const Footer footer{{"Label17", "Label18", "Label19", "Label20", "Label9", "Label16"},
                        {420, 300, 285, 585, 3465, 1875},
                        {300, 300, 300, 300, 300, 300},
                        3582,
                        "Furrowmark",
                        8496,
                        true,
                        "Line17",
                        10215};
    layout.pageFooter = footerBand(447, PageBreak::After, footer, homePage);
    return layout;
}

// ---- The weather diary: one card per observation ----

Layout weatherDiary(const QString& homePage) {
    // At 14688 wide this is the widest layout. Each observation is a card 2880 high, kept
    // together.
    Layout layout = layoutNamed(Report::rptWeather, 14688);
    layout.pageHeader = band("Section2", 1455);
    layout.pageHeader.controls = {
        titleLabel("Label1", 1502, 0, 11685),
        headingLabel("Label2", "Weather Conditions Diary", 4247, 720, 6195),
        dateLabel("Label8", 12960, 1152, 1440, 300),
    };

    struct Column {
        int left;
        const char* caption;
        const char* captionName;
        int captionWidth;
        const char* field;
        const char* boxName;
        int boxWidth;
        Format format;
    };
    // Eight columns across the card's left part. The notes occupy the right part from 10512.
    static const Column columns[8] = {
        {144, "Date", "Label3", 1290, "ListDate", "txtListDate", 1305, Format::Date},
        {1440, "Low", "Label4", 855, "LowTemp", "txtLowTemp", 855, Format::WholeNumber},
        {2304, "High", "Label5", 870, "HighTemp", "txtHighTemp", 870, Format::WholeNumber},
        {3168, "Wind Direction", "Label6", 1440, "WindDir", "txtWindDir", 1440, Format::None},
        {4608, "Wind Speed", "Label7", 1290, "WindSpeed", "txtWindSpeed", 1290, Format::None},
        {5904, "Sky", "Label9", 1584, "Sky", "txtSky", 1584, Format::None},
        {7488, "Barometer", "Label10", 1440, "Humidity", "txtHumidity", 1440, Format::None},
        {8928, "Conditions", "Label11", 1590, "GeneralCond", "txtGeneralCond", 1590, Format::None},
    };
    layout.detail = band("Section1", 2880, true);
    std::vector<Control>& card = layout.detail.controls;
    for (const Column& column : columns) {
        // Only the High and Barometer columns are 300 high, for both caption and box; all others
        // are 285.
        const bool tall = QByteArray(column.boxName) == "txtHighTemp" ||
                          QByteArray(column.boxName) == "txtHumidity";
        // Captions sit at 144 in the upper row and values at 576 in the row below the rule at 432.
        card.push_back(label(text(column.captionName), text(column.caption), column.left, 144,
                             column.captionWidth, tall ? 300 : 285)
                           .centred()
                           .withFont(boldFont(8.25)));
        card.push_back(textBox(text(column.boxName), text(column.field), column.left, 576,
                               column.boxWidth, tall ? 300 : 285)
                           .centred()
                           .formatted(column.format));
    }
    // The notes caption spans the right part at the top of the card, and the notes box runs 1872
    // down from 576.
    card.push_back(label(QStringLiteral("Label12"), QStringLiteral("Notes"), 10512, 144, 3891, 285)
                       .centred()
                       .withFont(boldFont(8.25)));
    card.push_back(
        textBox(QStringLiteral("txtNotes"), QStringLiteral("Notes"), 10656, 576, 3591, 1872));

    card.push_back(line(QStringLiteral("Line1"), 144, 0, 14250, 0));
    card.push_back(line(QStringLiteral("Line22"), 144, 432, 14250, 0));
    // Line23, under the value row, stops at 10368, so it does not cross the notes column.
    card.push_back(line(QStringLiteral("Line23"), 144, 864, 10368, 0));
    card.push_back(line(QStringLiteral("Line21"), 144, 2448, 14250, 0));
    // Four more horizontal rules, Line26 to Line29, 288 apart and 10080 wide from 288.
    const int ruled[4] = {1152, 1440, 1728, 2016};
    for (int i = 0; i < 4; ++i)
        card.push_back(line(QStringLiteral("Line%1").arg(26 + i), 288, ruled[i], 10080, 0));
    struct Edge {
        const char* name;
        int left;
        int length;
    };
    // Edge rules of the caption row, from the card's top. The last three are 420 long and the rest
    // 435.
    static const Edge captionEdges[9] = {
        {"Line2", 144, 435},   {"Line3", 1440, 435},  {"Line4", 2304, 435},
        {"Line5", 3168, 435},  {"Line6", 4608, 435},  {"Line12", 5904, 420},
        {"Line14", 7488, 420}, {"Line16", 8928, 420}, {"Line18", 10512, 435}};
    for (const Edge& edge : captionEdges)
        card.push_back(line(text(edge.name), edge.left, 0, 0, edge.length));
    // Edge rules of the value row start at 432; the notes edge is not among them, since Line19
    // continues it below.
    static const Edge valueEdges[7] = {
        {"Line8", 1440, 420},  {"Line9", 2304, 420},  {"Line10", 3168, 420}, {"Line11", 4608, 420},
        {"Line13", 5904, 420}, {"Line15", 7488, 420}, {"Line17", 8928, 420}};
    for (const Edge& edge : valueEdges)
        card.push_back(line(text(edge.name), edge.left, 432, 0, edge.length));
    // Line7 and Line19 run from 432 down the card's left side and the notes column's left edge,
    // and Line20 is the right edge over the card's full height of 2448.
    card.push_back(line(QStringLiteral("Line7"), 144, 432, 0, 2016));
    card.push_back(line(QStringLiteral("Line19"), 10512, 432, 0, 2010));
    card.push_back(line(QStringLiteral("Line20"), 14400, 0, 0, 2448));
    card.push_back(line(QStringLiteral("Line24"), 3312, 2880, 8055, 0).hidden());

    // Replaces layoutNamed's report footer with one that is still zero high but breaks the page
    // after it.
    layout.reportFooter = band("Section5", 0, false, PageBreak::After);
    const Footer footer{{"Label13", "Label14", "Label15", "Label16", "Label17", "Label18"},
                        {435, 285, 285, 435, 3345, 1860},
                        {285, 285, 285, 285, 285, 285},
                        5672,
                        "Furrowmark",
                        12528,
                        false,
                        "Line25",
                        14250};
    layout.pageFooter = footerBand(435, PageBreak::After, footer, homePage);
    return layout;
}

}  // namespace

// Indexed by the enumerator's value, so the array's order must follow the order of Report's
// enumerators; storedLayout relies on this through layoutNamed.
QString reportName(Report report) {
    static const char* const names[kReportCount] = {
        "rptSeedPlant", "rptSeedByCrop",  "rptFert",     "rptFertByCrop",
        "rptChem",      "rptChemByCrop",  "rptExpenses", "rptExpByCrop",
        "rptSuppliers", "rptAddressBook", "rptWeather"};
    return QString::fromLatin1(names[static_cast<int>(report)]);
}

// Each report maps to one builder, with Kind telling the three application reports apart. The home
// page setting reaches only the footer's web address.
Layout storedLayout(Report report, const QString& homePage) {
    switch (report) {
        case Report::rptSeedPlant:
            return applicationList(report, Seed, homePage);
        case Report::rptFert:
            return applicationList(report, Fert, homePage);
        case Report::rptChem:
            return applicationList(report, Chem, homePage);
        case Report::rptSeedByCrop:
            return applicationByCrop(report, Seed, homePage);
        case Report::rptFertByCrop:
            return applicationByCrop(report, Fert, homePage);
        case Report::rptChemByCrop:
            return applicationByCrop(report, Chem, homePage);
        case Report::rptExpenses:
            return expenseList(homePage);
        case Report::rptExpByCrop:
            return expensesByCrop(homePage);
        case Report::rptSuppliers:
            return supplierList(homePage);
        case Report::rptAddressBook:
            return telephoneList(homePage);
        case Report::rptWeather:
            return weatherDiary(homePage);
    }
    // Reached only for a value outside the listed enumerators, and gives an empty default Layout.
    return {};
}

}  // namespace reports
