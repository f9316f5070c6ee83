// CGPDFDocument.h - PDF documents read from bytes (through poppler) and their pages drawn into a context.
//
// A document keeps its provider (and so the bytes) until its last release. Bytes that poppler cannot
// read make no document. Pages belong to their document; their box is the page's crop box, which is its
// media box unless the page sets a smaller one, and lies at the origin; a box that is not finite is empty
// (the page draws nothing).
#pragma once

#include "toolbox/quartz/CGContext.h"

#include <cstddef>

struct CGPDFDocument;
struct CGPDFPage;
using CGPDFDocumentRef = CGPDFDocument*;
using CGPDFPageRef = CGPDFPage*;

enum CGPDFBox { kCGPDFMediaBox = 0, kCGPDFCropBox, kCGPDFBleedBox, kCGPDFTrimBox, kCGPDFArtBox };

// A document over the provider's bytes (the provider is retained); null when they are not a PDF.
CGPDFDocumentRef CGPDFDocumentCreateWithProvider(CGDataProviderRef provider);
CGPDFDocumentRef CGPDFDocumentRetain(CGPDFDocumentRef document);
void CGPDFDocumentRelease(CGPDFDocumentRef document);
size_t CGPDFDocumentGetNumberOfPages(CGPDFDocumentRef document);
// Page pageNumber (from 1), owned by the document; null when there is no such page.
CGPDFPageRef CGPDFDocumentGetPage(CGPDFDocumentRef document, size_t pageNumber);
// The page's box in points (every box is the one poppler shows, at the origin); CGRectZero for null.
CGRect CGPDFPageGetBoxRect(CGPDFPageRef page, CGPDFBox box);

// Draws the page with its box mapped onto rect (user space), under the context's clip, alpha and shadow.
void CGContextDrawPDFPageInRect(CGContextRef c, CGRect rect, CGPDFPageRef page);
// Draws page pageNumber of the document with its media box mapped onto rect; nothing without that page.
void CGContextDrawPDFDocument(CGContextRef c, CGRect rect, CGPDFDocumentRef document, int pageNumber);
