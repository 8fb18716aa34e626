/*
 * Builds a minimal one-page PDF by hand: five numbered objects for the catalog, page tree, page,
 * content stream and document information, followed by a cross-reference table and a trailer. Each
 * object's byte offset is recorded as it is appended, so the table and startxref can point at
 * exact positions.
 */
#include "testpdf.h"

#include <QList>

namespace TestPdf {

QByteArray make(const QString &title, const QColor &colour)
{
    // The content stream sets the fill colour from components between 0 and 1, written with three
    // decimals, and fills a rectangle the size of the media box. For example, pure red gives
    // "1.000 0.000 0.000 rg ...".
    const QByteArray fill = QByteArray::number(colour.redF(), 'f', 3) + ' ' +
                            QByteArray::number(colour.greenF(), 'f', 3) + ' ' +
                            QByteArray::number(colour.blueF(), 'f', 3) + " rg 0 0 612 792 re f\n";
    const QList<QByteArray> objects{
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R >>",
        "<< /Length " + QByteArray::number(fill.size()) + " >>\nstream\n" + fill + "endstream",
        "<< /Title (" + title.toLatin1() + ") >>",
    };
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    // Object numbers are index + 1, matching the "N 0 R" references inside the objects, and each
    // offset is taken before the object header is written.
    for (qsizetype i = 0; i < objects.size(); ++i) {
        offsets.append(pdf.size());
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects.at(i) + "\nendobj\n";
    }
    const qsizetype table = pdf.size();
    // Entry 0 is the required free-list head. Each entry is exactly 20 bytes: a 10-digit offset, a
    // 5-digit generation, a type letter, and a space plus newline.
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    // /Size counts entry 0 too, so five objects give 6; startxref holds the byte offset at which
    // "xref" begins.
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) +
           " /Root 1 0 R /Info 5 0 R >>\nstartxref\n" + QByteArray::number(table) + "\n%%EOF\n";
    return pdf;
}

} // namespace TestPdf
