#pragma once

#include <QPaintDevice>
#include <QString>
#include <memory>

class QGlyphRun;
class QIODevice;
class QPageLayout;
class QPainter;

namespace report {

class TextPdfEngine;

// A PDF file to paint pages on, as Qt's PDF writer writes one, whose glyph runs can carry
// the characters they draw. Qt's writer gives a glyph's text only through the font's
// character map, which has no entry for a conjunct, a ligature or a joined form: a run
// drawn by drawGlyphRun with its characters reads back as those characters (a marked span
// with their actual text), so that a reader's copy and search find the text as stored.
class PdfFile : public QPaintDevice {
  public:
    PdfFile(QIODevice* out, const QPageLayout& layout, int resolution, const QString& title,
            const QString& creator);
    ~PdfFile() override;

    void newPage();
    QPaintEngine* paintEngine() const override;

  protected:
    int metric(PaintDeviceMetric metric) const override;

  private:
    std::unique_ptr<TextPdfEngine> m_engine;
};

// Draws `run` with `painter`; on a PdfFile the file's text holds `characters` for it.
void drawGlyphRun(QPainter& painter, const QGlyphRun& run, const QString& characters);

}  // namespace report
