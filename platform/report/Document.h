#pragma once

#include <QLine>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/db/ResultSet.h"
#include "platform/report/Layout.h"

// The page model: what a laid-out report prints, page by page, in twips from the
// paper's top-left corner. Tests read it; the painter draws it on a printer, a PDF
// file or the preview.
namespace report {

// What a control prints with; items name their control by its index in Document::controls.
struct PrintedControl {
    QString name;
    int font = 0;  // index into Document::fonts
    Align align = Align::Left;
    QRgb colour = kDefaultColour;
    Format format = Format::None;
    int column = -1;  // text boxes of detail rows: the field's column of Document::rows
};

// Items are small, since a long report holds hundreds of thousands of them: positions
// in 16 bits (a sheet of Letter is 15840 twips long) and, for a text, where its value
// is kept rather than a copy of it. Its control's format makes the text when it is read.
struct TextItem {
    std::int16_t x = 0, y = 0, width = 0, height = 0;  // the box; the text is cut at its edges
    std::int32_t control = 0;
    // >= 0: the row of Document::rows whose field the control prints;
    // < 0: Document::values[-1 - value] (captions, sums, group values).
    std::int32_t value = 0;

    QRect rect() const { return QRect(x, y, width, height); }
};

struct LineItem {
    std::int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::int32_t control = 0;

    QLine line() const { return QLine(x1, y1, x2, y2); }
};

struct Page {
    std::vector<TextItem> texts;
    std::vector<LineItem> lines;
};

struct Document {
    QString name;
    QString caption;  // what the report is called: its PDF's title, its files' names
    Orientation orientation = Orientation::Portrait;
    QSize paper;  // twips, in the orientation's direction
    std::vector<Font> fonts;
    std::vector<PrintedControl> controls;
    std::vector<Page> pages;
    std::shared_ptr<const db::ResultSet> rows;  // the rows the detail texts print
    std::vector<QVariant> values;               // every other text's value
    DateReader readDate;                        // the layout's

    int pageCount() const { return static_cast<int>(pages.size()); }

    // What `item` prints: its value, and that value through its control's format.
    QVariant value(const TextItem& item) const;
    QString text(const TextItem& item) const;

    // For readers of one page (page numbers from 0): the texts that the control `name`
    // printed there in the order printed, the first of them (or null), and its lines.
    QStringList textsOf(int page, const QString& name) const;
    const TextItem* find(int page, const QString& name) const;
    std::vector<QLine> linesOf(int page, const QString& name) const;
    // The texts of `name` on every page, in order.
    QStringList allTextsOf(const QString& name) const;
};

}  // namespace report
