#pragma once

#include <QDate>
#include <QRgb>
#include <QSize>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

// A banded report layout: the fixed description of what a report prints, in twips (1440
// to the inch). A control's left and top are measured from its band's left and top.
namespace report {

enum class Align { Left, Center, Right };
// The value formats of the layouts (English, United States): "$"#,##0.00, "0", "0.00",
// "M/d/yyyy"; None prints the stored value unchanged.
enum class Format { None, Currency, WholeNumber, TwoDecimals, Date };
enum class PageBreak { None, Before, After };
enum class Orientation { Portrait, Landscape };
// The row a text box or function reads: a detail row, or the group it belongs to.
enum class Member { Detail, Group };
// The day that a stored value of a Date field names; an invalid date for none.
using DateReader = std::function<QDate(const QVariant&)>;

struct Font {
    QString family = QStringLiteral("Arial");
    double points = 8.25;
    bool bold = false;

    bool operator==(const Font& other) const {
        return family == other.family && points == other.points && bold == other.bold;
    }
};

inline Font boldFont(double points) { return Font{QStringLiteral("Arial"), points, true}; }

inline constexpr QRgb kDefaultColour = 0xFF000000;

struct Control {
    enum class Kind {
        Label,     // prints its caption, with the caption codes %i %d %p %P replaced
        TextBox,   // prints its field's value in the current row, formatted
        Function,  // prints the sum of its field over the rows of its band's scope
        Line,      // a rule from its top-left corner: horizontal when 0 high, vertical when 0 wide
    };
    Kind kind = Kind::Label;
    QString name;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    QString caption;  // labels
    QString field;    // text boxes and functions
    Member member = Member::Detail;
    Align align = Align::Left;
    Format format = Format::None;
    std::optional<Font> font;  // none: the report font
    QRgb colour = kDefaultColour;
    bool visible = true;
    bool codes = true;  // labels: false prints a caption from outside the layout as it stands

    Control& centred() {
        align = Align::Center;
        return *this;
    }
    Control& rightAligned() {
        align = Align::Right;
        return *this;
    }
    Control& withFont(Font value) {
        font = std::move(value);
        return *this;
    }
    Control& coloured(QRgb value) {
        colour = value;
        return *this;
    }
    Control& formatted(Format value) {
        format = value;
        return *this;
    }
    Control& ofGroup() {
        member = Member::Group;
        return *this;
    }
    Control& hidden() {
        visible = false;
        return *this;
    }
    Control& literal() {
        codes = false;
        return *this;
    }
};

inline Control label(QString name, QString caption, int left, int top, int width, int height) {
    Control c;
    c.kind = Control::Kind::Label;
    c.name = std::move(name);
    c.caption = std::move(caption);
    c.left = left;
    c.top = top;
    c.width = width;
    c.height = height;
    return c;
}

inline Control textBox(QString name, QString field, int left, int top, int width, int height) {
    Control c = label(std::move(name), {}, left, top, width, height);
    c.kind = Control::Kind::TextBox;
    c.field = std::move(field);
    return c;
}

inline Control sumOf(QString name, QString field, int left, int top, int width, int height) {
    Control c = textBox(std::move(name), std::move(field), left, top, width, height);
    c.kind = Control::Kind::Function;
    return c;
}

inline Control line(QString name, int left, int top, int width, int height) {
    Control c = label(std::move(name), {}, left, top, width, height);
    c.kind = Control::Kind::Line;
    return c;
}

struct Band {
    QString name;
    int height = 0;
    bool keepTogether = false;
    PageBreak pageBreak = PageBreak::None;
    std::vector<Control> controls;
};

struct Margins {
    int top = 1440;
    int bottom = 1440;
    int left = 1440;
    int right = 1440;
};

// US Letter, 8.5 by 11 inches, and A4, 210 by 297 mm, in twips.
inline constexpr int kLetterShortSide = 12240;
inline constexpr int kLetterLongSide = 15840;
inline constexpr int kA4ShortSide = 11906;
inline constexpr int kA4LongSide = 16838;

struct Layout {
    QString name;
    QString caption;  // what the report is called ("Weather Diary"); the name when empty
    int width = 0;    // the width of every band
    Margins margins;
    Orientation orientation = Orientation::Portrait;
    QSize paper{kLetterShortSide, kLetterLongSide};  // the sheet upright, in twips
    QString title;                                   // what "%i" prints
    Font font;  // the report font, for every control without a font of its own
    Band reportHeader;
    Band pageHeader;
    Band groupHeader;  // printed only by a grouped layout
    Band detail;
    Band groupFooter;  // printed only by a grouped layout
    Band pageFooter;
    Band reportFooter;
    bool grouped = false;
    // How the Date fields' stored values read as days; without one only date values do.
    DateReader readDate;
};

}  // namespace report
