// PieceParse.h - parses one large part in pieces on several threads.
//
// A sheet part is mostly a long run of <row> elements inside <sheetData>, the shared strings a long
// run of <si> inside <sst>. Here the part inflates on one thread (PartPrefetch); the caller's thread
// cuts the inflated bytes into pieces of about PieceOptions::pieceBytes, each cut just before the
// start tag of an item; worker threads parse the pieces at once, each on its own, and hand the
// results to the job in the order of the pieces.
//
//   prologue                      items                                          tail
//   <?xml ..?><worksheet ..> .. <sheetData> | <row ..>..</row> .. | <row ..> .. | </sheetData> .. </worksheet>
//                                           ^ cut                 ^ cut         ^ end of the last piece
//
// Each piece is parsed inside wrapper elements nested as deep as the container, the outermost one
// declaring every namespace in scope at the container, so a piece means alone what it means in
// place and meets the parser's depth limit where it would in place. The prologue and the tail (the
// frame) go through one push parser of their own: the part as a whole is still checked, and its
// encoding must be UTF-8 (bytes are cut as they stand).
//
// A cut is sound because "<row" (or "<si") outside markup can only stand inside a comment, a CDATA
// section or a processing instruction: a piece cut there ends inside one and does not parse. The
// prologue may hold no comment, processing instruction (the XML declaration aside) or document
// type, as the scan that finds the container reads it as plain tags. Whatever goes wrong — a piece or
// the frame that does not parse, an item that needs what came before its piece, a result the job
// refuses, a failed read or a lack of memory — declines the whole part: the caller then parses it
// on one thread, which reports what is wrong. So the pieces never decide an error on their own.
#pragma once

#include "cellpump/Workbook.h"

#include <gsf/gsf.h>
#include <libxml/parser.h>

#include <cstddef>
#include <memory>
#include <string_view>

namespace cellpump {

// What the job makes of one piece, handed back to it in order.
class PieceResult {
public:
    virtual ~PieceResult() = default;
};

class PieceJob {
public:
    virtual ~PieceJob() = default;
    // An element of the frame, on the caller's thread; tail tells the part after the container.
    // False declines the part.
    virtual bool FrameElement(const xmlChar* localName, int attributeCount, const xmlChar** attributes,
                              bool tail) = 0;
    // Parses one piece (the wrapped XML) on a worker thread; null declines the part. May throw
    // std::bad_alloc, which declines too.
    virtual std::unique_ptr<PieceResult> Parse(std::string_view xml) = 0;
    // Takes the result of the next piece, in the order of the pieces, on a worker thread (never two
    // at once); false declines the part.
    virtual bool Take(PieceResult& result) = 0;
    // Gives a taken result back, for Parse to fill again rather than allocate afresh.
    virtual void Recycle(std::unique_ptr<PieceResult> /*result*/) {}
};

// Parses part as above: container and item are local names ("sheetData", "row"). True when every
// piece was parsed and taken and the frame parsed; false when the part was declined, after which
// the part's read position is anywhere and the job may have taken some results.
bool ParseInPieces(GsfInput* part, std::string_view container, std::string_view item, PieceJob& job,
                   const PieceOptions& options);

// Parses one whole XML text in memory with sax and user (as the pieces are parsed). True when it is
// well-formed and no callback stopped the parser; ctxt is set for the callbacks while it runs.
bool ParseXmlInMemory(std::string_view xml, xmlSAXHandler& sax, void* user, xmlParserCtxtPtr& ctxt);

}  // namespace cellpump
