#pragma once
// The words of a PDF with the boxes the file places them in, as pdftotext -bbox reads them, in
// millimetres from the top-left corner of the page.

#include <optional>
#include <string>
#include <vector>

namespace fw::test {

struct PdfWord {
    std::string text;  // UTF-8
    double xMin, yMin, xMax, yMax;
    double centreX() const { return (xMin + xMax) / 2; }
};

struct PdfPage {
    double widthMm = 0;
    double heightMm = 0;
    std::vector<PdfWord> words;  // in the order pdftotext reads them
};

// nullopt when pdftotext cannot read the file.
std::optional<std::vector<PdfPage>> ReadPdfWords(const std::string& path);

}  // namespace fw::test
