#include "platform/report/Engine.h"

#include <algorithm>
#include <optional>

#include "platform/Figures.h"
#include "platform/report/Format.h"

namespace report {
namespace {

// A caption cut into what it prints as it stands and the page numbers filled in last.
struct CaptionPart {
    enum class Kind { Text, PageNumber, PageCount };
    Kind kind = Kind::Text;
    QString text;
};

std::vector<CaptionPart> parseCaption(const QString& caption, const QString& title,
                                      const QDate& date) {
    std::vector<CaptionPart> parts;
    QString text;
    const auto flush = [&] {
        if (!text.isEmpty()) parts.push_back({CaptionPart::Kind::Text, text});
        text.clear();
    };
    for (qsizetype i = 0; i < caption.size(); ++i) {
        const QChar c = caption.at(i);
        const QChar code = i + 1 < caption.size() ? caption.at(i + 1) : QChar();
        if (c != QLatin1Char('%') || code.isNull()) {
            text += c;
            continue;
        }
        switch (code.unicode()) {
            case 'i':
                text += title;  // inserted, never scanned for codes itself
                break;
            case 'd':
                text += formatValue(date, Format::Date);
                break;
            case 'p':
                flush();
                parts.push_back({CaptionPart::Kind::PageNumber, {}});
                break;
            case 'P':
                flush();
                parts.push_back({CaptionPart::Kind::PageCount, {}});
                break;
            default:
                text += c;
                continue;  // not a code: the next character prints as it stands
        }
        ++i;
    }
    flush();
    return parts;
}

QString joinCaption(const std::vector<CaptionPart>& parts, int page, int pageCount) {
    QString text;
    for (const CaptionPart& part : parts) {
        switch (part.kind) {
            case CaptionPart::Kind::Text:
                text += part.text;
                break;
            case CaptionPart::Kind::PageNumber:
                text += QString::number(page);
                break;
            case CaptionPart::Kind::PageCount:
                text += QString::number(pageCount);
                break;
        }
    }
    return text;
}

bool hasPageNumbers(const std::vector<CaptionPart>& parts) {
    return std::any_of(parts.cbegin(), parts.cend(), [](const CaptionPart& part) {
        return part.kind != CaptionPart::Kind::Text;
    });
}

// What a band's control needs at print time, worked out once per layout.
struct PreparedControl {
    const Control* control = nullptr;
    int index = 0;                     // in Document::controls
    int column = -1;                   // text boxes and functions: the field's column
    std::int32_t value = 0;            // labels without page numbers: their kept text
    std::vector<CaptionPart> caption;  // labels with page numbers
    bool deferred = false;             // printed once the page count is known
    mutable std::optional<double> allRowsSum;
};

struct PreparedBand {
    const Band* band = nullptr;
    std::vector<PreparedControl> controls;  // the visible ones

    bool isEmpty() const { return band->height <= 0 && controls.empty(); }
};

// Which rows a band prints from: its group (group bands, detail rows of a group) and its
// row (detail rows).
struct Scope {
    const Group* group = nullptr;
    std::optional<std::size_t> row;
};

class Composer {
  public:
    Composer(const Layout& layout, const Data& data, const Options& options)
        : m_layout(layout),
          m_data(data),
          m_date(options.date.isValid() ? options.date : QDate::currentDate()) {
        const bool landscape = layout.orientation == Orientation::Landscape;
        m_document.name = layout.name;
        m_document.caption = layout.caption.isEmpty() ? layout.name : layout.caption;
        m_document.orientation = layout.orientation;
        m_document.paper = landscape ? layout.paper.transposed() : layout.paper;
        m_document.fonts.push_back(layout.font);
        m_document.rows = data.sharedRows();
        m_document.readDate = layout.readDate;
        m_reportHeader = prepare(layout.reportHeader);
        m_pageHeader = prepare(layout.pageHeader);
        m_groupHeader = prepare(layout.groupHeader);
        m_detail = prepare(layout.detail);
        m_groupFooter = prepare(layout.groupFooter);
        m_pageFooter = prepare(layout.pageFooter);
        m_reportFooter = prepare(layout.reportFooter);
        m_bodyBottom = m_document.paper.height() - layout.margins.bottom -
                       std::max(0, layout.pageFooter.height);
    }

    Document run() {
        m_document.pages.emplace_back();
        m_y = m_layout.margins.top;
        place(m_reportHeader, {});
        printPageHeader();

        const db::ResultSet& rows = m_data.rows();
        if (m_layout.grouped) {
            if (m_data.isGrouped()) {
                for (const Group& group : m_data.groups()) printGroup(group);
            } else {
                Group all;
                all.rows.reserve(rows.rowCount());
                for (std::size_t row = 0; row < rows.rowCount(); ++row) all.rows.push_back(row);
                printGroup(all);
            }
        } else {
            for (std::size_t row = 0; row < rows.rowCount(); ++row) place(m_detail, {nullptr, row});
        }
        place(m_reportFooter, {});
        // A page break still pending here would only make an empty page: it is dropped.
        finishPage();
        fillPageNumbers();
        return std::move(m_document);
    }

  private:
    int fontIndex(const Font& font) {
        auto& fonts = m_document.fonts;
        const auto found = std::find(fonts.cbegin(), fonts.cend(), font);
        if (found != fonts.cend()) return static_cast<int>(found - fonts.cbegin());
        fonts.push_back(font);
        return static_cast<int>(fonts.size() - 1);
    }

    PreparedBand prepare(const Band& band) {
        PreparedBand prepared;
        prepared.band = &band;
        for (const Control& control : band.controls) {
            if (!control.visible) continue;
            PreparedControl p;
            p.control = &control;
            p.index = static_cast<int>(m_document.controls.size());
            if (control.kind == Control::Kind::TextBox || control.kind == Control::Kind::Function)
                p.column = m_data.rows().columnIndex(control.field);
            m_document.controls.push_back(
                {control.name, fontIndex(control.font.value_or(m_layout.font)), control.align,
                 control.colour,
                 control.kind == Control::Kind::Label ? Format::None : control.format, p.column});
            if (control.kind == Control::Kind::Label) {
                p.caption =
                    control.codes
                        ? parseCaption(control.caption, m_layout.title, m_date)
                        : std::vector<CaptionPart>{{CaptionPart::Kind::Text, control.caption}};
                p.deferred = hasPageNumbers(p.caption);
                if (!p.deferred) p.value = keep(QVariant(joinCaption(p.caption, 0, 0)));
            }
            prepared.controls.push_back(std::move(p));
        }
        return prepared;
    }

    Page& page() { return m_document.pages.back(); }

    void printGroup(const Group& group) {
        place(m_groupHeader, {&group, std::nullopt});
        for (std::size_t row : group.rows) place(m_detail, {&group, row});
        place(m_groupFooter, {&group, std::nullopt});
    }

    void printPageHeader() {
        emitPart(m_pageHeader, m_scope, m_y, 0, m_pageHeader.band->height, true);
        m_y += std::max(0, m_pageHeader.band->height);
        m_hasContent = false;
    }

    void finishPage() {
        const int top = m_document.paper.height() - m_layout.margins.bottom -
                        std::max(0, m_pageFooter.band->height);
        emitPart(m_pageFooter, m_scope, top, 0, m_pageFooter.band->height, true);
    }

    void newPage() {
        finishPage();
        const Page& full = page();
        Page next;  // pages are alike: room for as much as the last one held
        next.texts.reserve(full.texts.size());
        next.lines.reserve(full.lines.size());
        m_document.pages.push_back(std::move(next));
        m_y = m_layout.margins.top;
        printPageHeader();
    }

    void place(const PreparedBand& band, const Scope& scope) {
        const Band& b = *band.band;
        if (b.pageBreak == PageBreak::Before) m_breakPending = true;
        if (!band.isEmpty()) {
            if (m_breakPending && m_hasContent) newPage();
            m_breakPending = false;
            if (b.keepTogether && b.height > m_bodyBottom - m_y && m_hasContent) newPage();
            printSplitting(band, scope);
            m_scope = scope;
        }
        if (b.pageBreak == PageBreak::After) m_breakPending = true;
    }

    // Prints the band from the cursor on, continuing on new pages while it does not fit.
    void printSplitting(const PreparedBand& band, const Scope& scope) {
        const int height = std::max(0, band.band->height);
        int offset = 0;  // how much of the band the pages before took
        for (;;) {
            const int room = m_bodyBottom - m_y;
            if (room <= 0 && m_hasContent) {
                newPage();
                continue;
            }
            // On an empty page without room the rest prints anyway rather than never.
            const bool last = height - offset <= room || room <= 0;
            int cut = last ? height : cutAbove(band, offset, offset + room);
            if (!last && cut <= offset) {
                // What comes next can't be cut and doesn't fit: it starts the next page,
                // or is cut by the page's end when even a page of its own can't hold it.
                if (m_hasContent) {
                    newPage();
                    continue;
                }
                cut = offset + room;
            }
            emitPart(band, scope, m_y - offset, offset, cut, last);
            m_hasContent = true;
            if (last || !printsBelow(band, cut)) {
                // A rest that prints nothing starts no page; what follows starts the next.
                m_y += height - offset;
                return;
            }
            newPage();
            offset = cut;
        }
    }

    // Where a part of the band that may reach `limit` ends: above every text that would
    // cross `limit`, so each prints whole and all below keep their distances.
    static int cutAbove(const PreparedBand& band, int offset, int limit) {
        int cut = limit;
        for (bool moved = true; moved;) {
            moved = false;
            for (const PreparedControl& p : band.controls) {
                const Control& c = *p.control;
                if (c.kind == Control::Kind::Line) continue;
                if (c.top >= offset && c.top < cut && c.top + c.height > cut) {
                    cut = c.top;
                    moved = true;
                }
            }
        }
        return cut;
    }

    // Whether anything of the band prints below `cut`: a text or rule whose top lies
    // there, or a vertical rule reaching down past it.
    static bool printsBelow(const PreparedBand& band, int cut) {
        return std::any_of(
            band.controls.cbegin(), band.controls.cend(), [cut](const PreparedControl& p) {
                const Control& c = *p.control;
                const bool vertical = c.kind == Control::Kind::Line && c.width == 0 && c.height > 0;
                return vertical ? c.top + c.height > cut : c.top >= cut;
            });
    }

    // Emits the controls of the band's part from `offset` to `cut` (band coordinates),
    // the band's top being at `origin` on the page. Texts print in the part that holds
    // their top; lines are cut at the parts' edges.
    void emitPart(const PreparedBand& band, const Scope& scope, int origin, int offset, int cut,
                  bool last) {
        const int left = m_layout.margins.left;
        for (const PreparedControl& p : band.controls) {
            const Control& c = *p.control;
            const int bottom = c.top + c.height;
            if (c.kind == Control::Kind::Line && c.width == 0 && c.height > 0) {
                // vertical: cut at the part's edges
                const int from = std::max(c.top, offset);
                const int to = last ? bottom : std::min(bottom, cut);
                if (to > from)
                    page().lines.push_back({twips(left + c.left), twips(origin + from),
                                            twips(left + c.left), twips(origin + to), p.index});
                continue;
            }
            const bool holdsTop = (c.top >= offset || offset == 0) && (last || c.top < cut);
            if (!holdsTop) continue;
            switch (c.kind) {
                case Control::Kind::Line:
                    page().lines.push_back({twips(left + c.left), twips(origin + c.top),
                                            twips(left + c.left + c.width), twips(origin + bottom),
                                            p.index});
                    break;
                default: {
                    TextItem item{twips(left + c.left),
                                  twips(origin + c.top),
                                  twips(c.width),
                                  twips(c.height),
                                  p.index,
                                  0};
                    if (c.kind == Control::Kind::Label) {
                        if (p.deferred) {
                            m_deferred.push_back(
                                {m_document.pages.size() - 1, page().texts.size(), &p.caption});
                        } else {
                            item.value = p.value;
                        }
                    } else if (c.kind == Control::Kind::TextBox) {
                        const std::optional<std::size_t> row = detailRow(p, scope);
                        item.value =
                            row ? static_cast<std::int32_t>(*row) : keep(groupValue(p, scope));
                    } else {
                        item.value = keep(sumOf(p, scope));
                    }
                    page().texts.push_back(item);
                }
            }
        }
    }

    // Keeps a value that is not a field of a row; gives its reference for TextItem::value.
    std::int32_t keep(QVariant value) {
        m_document.values.push_back(std::move(value));
        return static_cast<std::int32_t>(-static_cast<qint64>(m_document.values.size()));
    }

    // Positions beyond a sheet of paper can't print; they are held at its edge.
    static std::int16_t twips(int value) {
        return static_cast<std::int16_t>(std::clamp(value, -32768, 32767));
    }

    // The row whose field a text box prints, or none: a box of the group prints the
    // group's value, and a band without a row prints its group's first row.
    static std::optional<std::size_t> detailRow(const PreparedControl& p, const Scope& scope) {
        if (p.control->member == Member::Group) return std::nullopt;
        if (scope.row) return scope.row;
        if (scope.group && !scope.group->rows.empty()) return scope.group->rows.front();
        return std::nullopt;
    }

    QVariant groupValue(const PreparedControl& p, const Scope& scope) const {
        if (p.control->member == Member::Group && scope.group && m_data.isGrouped() &&
            p.control->field.compare(m_data.groupField(), Qt::CaseInsensitive) == 0)
            return scope.group->value;
        return {};
    }

    QVariant sumOf(const PreparedControl& p, const Scope& scope) const {
        const db::ResultSet& rows = m_data.rows();
        // The stored values of the cells that print as figures, not the rounded figures they
        // print: three costs of 0.005 print $0.01 each and a total of $0.02.
        long double sum = 0;
        if (scope.group) {
            for (std::size_t row : scope.group->rows) {
                if (const std::optional<double> number = figures::stored(rows.cell(row, p.column)))
                    sum += *number;
            }
            return static_cast<double>(sum);
        }
        if (!p.allRowsSum) {
            for (std::size_t row = 0; row < rows.rowCount(); ++row) {
                if (const std::optional<double> number = figures::stored(rows.cell(row, p.column)))
                    sum += *number;
            }
            p.allRowsSum = static_cast<double>(sum);
        }
        return *p.allRowsSum;
    }

    void fillPageNumbers() {
        const int count = m_document.pageCount();
        for (const Deferred& d : m_deferred) {
            m_document.pages[d.page].texts[d.text].value =
                keep(QVariant(joinCaption(*d.caption, static_cast<int>(d.page) + 1, count)));
        }
    }

    struct Deferred {
        std::size_t page;
        std::size_t text;
        const std::vector<CaptionPart>* caption;
    };

    const Layout& m_layout;
    const Data& m_data;
    const QDate m_date;
    Document m_document;
    PreparedBand m_reportHeader, m_pageHeader, m_groupHeader, m_detail, m_groupFooter, m_pageFooter,
        m_reportFooter;
    int m_bodyBottom = 0;
    int m_y = 0;
    bool m_hasContent = false;    // the page holds something besides its header and footer
    bool m_breakPending = false;  // a page break waits for the next band that prints
    Scope m_scope;                // the rows the page header and footer print from
    std::vector<Deferred> m_deferred;
};

}  // namespace

Document layOut(const Layout& layout, const Data& data, const Options& options) {
    return Composer(layout, data, options).run();
}

QString expandCaption(const QString& caption, const QString& title, const QDate& date, int page,
                      int pageCount) {
    return joinCaption(parseCaption(caption, title, date), page, pageCount);
}

}  // namespace report
