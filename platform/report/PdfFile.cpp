#include "platform/report/PdfFile.h"

#include <private/qfontengine_p.h>
#include <private/qfontsubset_p.h>
#include <private/qpdf_p.h>
#include <private/qtextengine_p.h>

#include <QGlyphRun>
#include <QIODevice>
#include <QPageLayout>
#include <QPainter>
#include <QtGlobal>
#include <type_traits>

// Qt's PDF engine has no public way to mark content; this one is written against Qt 6.4's
// and has to be checked anew against any other.
static_assert(QT_VERSION >= QT_VERSION_CHECK(6, 4, 0) && QT_VERSION < QT_VERSION_CHECK(6, 5, 0),
              "the PDF engine's marked text is written against Qt 6.4's PDF engine");

namespace report {

// Qt's PDF engine, which puts an actual-text span around a glyph run drawn with its
// characters.
class TextPdfEngine : public QPdfEngine {
  public:
    QPdfEnginePrivate* pdf() { return static_cast<QPdfEnginePrivate*>(d_ptr.data()); }

    // The characters of the next glyph run drawn; none: its glyphs' own.
    void setCharacters(const QString& characters) { m_characters = characters; }

    void drawTextItem(const QPointF& at, const QTextItem& item) override {
        if (m_characters.isEmpty()) return QPdfEngine::drawTextItem(at, item);
        QByteArray span = "/Span <</ActualText <FEFF";
        for (const QChar c : std::as_const(m_characters))
            span += QByteArray::number(c.unicode(), 16).rightJustified(4, '0');
        write(span + ">>> BDC\n");
        QFontEngine* font = static_cast<const QTextItemInt&>(item).fontEngine;
        if (!(font->synthesized() & QFontEngine::SynthesizedBold)) {
            QPdfEngine::drawTextItem(at, item);
            endSpan(font);
            return;
        }
        // The engine draws a run of a font made bold twice, the second time in an empty span
        // of its own inside this one, which a reader takes for this span's text: the second
        // time is drawn here, as the engine draws it (half a rule's width to the left), once
        // this span is closed.
        const uint weight = font->fontDef.weight;
        font->fontDef.weight = QFont::Normal;
        QPdfEngine::drawTextItem(at, item);
        endSpan(font);
        write("/Span <</ActualText <>>> BDC\n");
        QPdfEngine::drawTextItem(at - QPointF(0.5 * font->lineThickness().toReal(), 0), item);
        write("EMC\n");
        font->fontDef.weight = weight;
    }

  private:
    // Closes the span of a run of `font`. A reader places the span's text by the text state
    // at its end, which the engine's own text object has given back: the run's font is set
    // there, shown by an empty text.
    void endSpan(const QFontEngine* font) {
        const QFontSubset* subset = pdf()->fonts.value(font->faceId());
        if (subset && pdf()->currentPage->fonts.contains(subset->object_id)) {
            write("BT /F" + QByteArray::number(subset->object_id) + ' ' +
                  QByteArray::number(font->fontDef.pixelSize) + " Tf 1 0 0 -1 0 0 Tm <> Tj ET\n");
        }
        write("EMC\n");
    }

    // Appends to the page's content, as the engine's own operators do while it is painted.
    void write(const QByteArray& bytes) {
        static_assert(std::is_standard_layout_v<QPdf::ByteStream>);
        QPdf::ByteStream* page = pdf()->currentPage;
        // The stream's first member is the device it writes to.
        (*reinterpret_cast<QIODevice**>(page))->write(bytes);
    }

    QString m_characters;
};

PdfFile::PdfFile(QIODevice* out, const QPageLayout& layout, int resolution, const QString& title,
                 const QString& creator)
    : m_engine(std::make_unique<TextPdfEngine>()) {
    QPdfEnginePrivate* pdf = m_engine->pdf();
    pdf->outDevice = out;
    pdf->title = title;
    pdf->creator = creator;
    m_engine->setResolution(resolution);
    m_engine->setPageLayout(layout);
}

PdfFile::~PdfFile() = default;

void PdfFile::newPage() { m_engine->newPage(); }

QPaintEngine* PdfFile::paintEngine() const { return m_engine.get(); }

int PdfFile::metric(PaintDeviceMetric metric) const { return m_engine->metric(metric); }

void drawGlyphRun(QPainter& painter, const QGlyphRun& run, const QString& characters) {
    auto* engine = dynamic_cast<TextPdfEngine*>(painter.paintEngine());
    if (!engine || characters.isEmpty()) return painter.drawGlyphRun(QPointF(0, 0), run);
    engine->setCharacters(characters);
    painter.drawGlyphRun(QPointF(0, 0), run);
    engine->setCharacters(QString());
}

}  // namespace report
