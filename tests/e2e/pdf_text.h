#pragma once

// Reads a PDF back as users' tools see it: poppler's pdftotext -bbox.

#include <string>
#include <vector>

// A word as pdftotext -bbox reports it, in points from the page's top-left corner.
struct Word {
    double xMin, yMin, xMax, yMax;
    std::string text;
};

// One page: its size and its words in reading order.
struct PdfPage {
    double width = 0;
    double height = 0;
    std::vector<Word> words;
};

// The first page's size and words; what most checks need.
struct PdfText {
    double width = 0;
    double height = 0;
    std::vector<Word> words;
};

// Every page of pdf in folder dir, read with pdftotext -bbox; a failed run fails the test.
std::vector<PdfPage> readPdfPages(const std::string& dir, const std::string& pdf);
// The first page of pdf (an empty text when it has none).
PdfText readPdf(const std::string& dir, const std::string& pdf);
// The words of every page of pdf, in reading order.
std::vector<std::string> readPdfWords(const std::string& dir, const std::string& pdf);
// Whether word is one of words, whole.
bool hasWord(const std::vector<std::string>& words, const std::string& word);
