// MovieFiles.cpp - where movie elements come from and how they are found again: importing a movie file,
// a movie from the clipboard or a drop (saved to a file of its own first), copying one to the clipboard,
// finding the movies of an opened document through their aliases, and the flattened form of the record.
#include "drawing/elements/placed/MovieClass.h"

#include "UI_Sources/UIFile/File7Class.h"
#include "document/notebook/DocumentState.h"
#include "document/notebook/MovieList.h"
#include "document/notebook/Notebook.h"
#include "document/notebook/Undo.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/editor/Selection.h"
#include "framework/Alerts.h"
#include "framework/ClassMessages.h"
#include "framework/FileClass.h"
#include "framework/FileErrors.h"
#include "framework/WindowState.h"
#include "shell/Shell.h"
#include "toolbox/files/Aliases.h"
#include "toolbox/memory/Handles.h"
#include "toolbox/resources/StringResources.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Brings movies into a document as elements and reconnects them when a document is opened. A file
// import, or a clipboard or dropped movie that SaveTheMovie first writes to disk, ends in
// PlaceNewMovie, which makes the element and stores the file and an alias in its MovieRec. For
// storage convertForMovieStorage packs poster and alias behind the record, and
// convertFromMovieStorage unpacks them. That has to happen before GetAllQuickTimeObjects can
// follow the aliases, open the files and attach the movies again.
constexpr OSType kMovieFileType = FOUR_CHAR_CODE("MooV");
constexpr OSType kMovieCreator = FOUR_CHAR_CODE("DAZO");
constexpr int16_t kSystemScript = 0;
constexpr int32_t kStoredHeaderSize = 86;   // bytes of MovieRec before the poster length
// The bytes used are 86 + 4 + 4 plus both lengths, so 8 stay spare, and the block is never shorter
// than the 102 bytes of a MovieRec.
constexpr int32_t kFlatSlack = 102;         // the flattened handle is 102 + both lengths

MovieHandle NewMovieRecord() { return MovieHandle(NewHandleClear(sizeof(MovieRec))); }

// The document file of the window, when the document has one (a name).
bool DocumentFile(DocWindow window, FSSpec* document)
{
    WStateHandle state = GetWindowState(window);
    if (!state || (**state).fileSpec.name[0] == 0)
        return false;
    *document = (**state).fileSpec;
    return true;
}

// The file a get or put request produced (a put's may not exist yet), from its folder and name.
bool ChosenFile(const FileParamRec& pb, FSSpec* file)
{
    FSCatalogInfo info{};
    if (FSGetCatalogInfo(&pb.parentRef, kFSCatInfoVolume | kFSCatInfoNodeID, &info, nullptr, nullptr, nullptr)
        != noErr)
        return false;
    const OSErr err = FSMakeFSSpec(info.volume, int32_t(info.nodeID), pb.utf8Name, file);
    // For a new file fnfErr is the expected answer: the FSSpec is filled in although nothing
    // exists there yet.
    return err == noErr || err == fnfErr;
}

// Why the movie toolbox refused, in words: its own reason, or the file error's.
void MovieFailure(OSErr err, Str255 out)
{
    std::string why = GetMoviesErrorText();
    if (why.empty())
        why = FileErrorReason(err);
    const size_t length = std::min<size_t>(why.size(), 255);
    out[0] = uint8_t(length);
    std::memcpy(out + 1, why.data(), length);
}

void ReportMovieError(OSErr err)
{
    // Zero and positive values are silent, so callers can pass a result on without testing it.
    if (err >= 0)
        return;
    if (err == memFullErr) {
        OKAlert(kMovieNoMemoryAlert);
        return;
    }
    Str255 why;
    MovieFailure(err, why);
    OK3Alert(kMovieFailedAlert, why, nullptr, nullptr);
}

// Makes the element for a new movie and stores where its file is. The record is disposed of on failure
// (the movie too).
OSErr PlaceNewMovie(DocWindow window, MovieHandle record, const FSSpec& file)
{
    // The old selection is cleared first, so that the new element does not join it.
    UnHiliteAll(window, nullptr);
    const OSErr err = MakeMoovObject(window, nullptr, record, true, nullptr);
    if (err != noErr) {
        DisposeMovie((**record).movie);
        DisposeHandle(record);
        return err;
    }
    (**record).file = file;
    FSSpec document;
    const bool hasDocument = DocumentFile(window, &document);
    Handle alias = nullptr;
    // Given the document's file, the alias can also record the way from there to the movie. If no
    // alias can be made the element still stands, but resolveMoviesInTable passes over records
    // without one.
    if (NewAlias(hasDocument ? &document : nullptr, &file, &alias) == noErr)
        (**record).alias = alias;
    return noErr;
}

}  // namespace

int16_t MovieGetFile(FSSpec* file, void*)
{
    FileParamRec pb{};
    pb.typeCount = 1;
    pb.typeList[0] = kMovieFileType;
    pb.fileType = kMovieFileType;
    // A cancelled request and a choice that cannot be turned into an FSSpec both answer 1.
    if (!FileClass(kMsgGetFile, 0, &pb) || !pb.good || !ChosenFile(pb, file))
        return 1;
    return 0;
}

int16_t SaveTheMovie(DocWindow, Movie movie, FSSpec* file)
{
    FileParamRec pb{};
    Str255 prompt;
    GetIndString(prompt, kMovieSavePromptList, kMovieSavePromptItem);
    // The text is cut to what the prompt field holds after its length byte.
    const size_t length = std::min<size_t>(prompt[0], sizeof pb.prompt - 1);
    pb.prompt[0] = uint8_t(length);
    std::memcpy(pb.prompt + 1, prompt + 1, length);
    pb.fileType = kMovieFileType;
    pb.fileCreator = kMovieCreator;
    FSSpec chosen{};
    if (!FileClass(kMsgPutFile, 0, &pb) || !pb.good || !ChosenFile(pb, &chosen))
        return 1;
    // An existing file of the chosen name is replaced. The outcome is read from GetMoviesError at
    // once, before another toolbox call can change it, and the caller's file is set only after a
    // successful write.
    FlattenMovie(movie, 0, &chosen, kMovieCreator, kSystemScript, createMovieFileDeleteCurFile, nullptr, nullptr);
    if (const OSErr err = GetMoviesError(); err != noErr) {
        // The place chosen cannot hold it (a folder not writable, a full disk): said, not taken for a cancel.
        ReportMovieError(err);
        return -1;
    }
    *file = chosen;
    return 0;
}

OSErr ImportMovieFile(DocWindow window, const FSSpec& file)
{
    CommitUndo(window);
    MovieHandle record = NewMovieRecord();
    if (!record) {
        ReportMovieError(memFullErr);
        return memFullErr;
    }
    int16_t ref = 0;
    OSErr err = OpenMovieFile(&file, &ref, fsRdPerm);
    Movie movie = 0;
    if (err == noErr) {
        err = NewMovieFromFile(&movie, ref, nullptr, nullptr, 0, nullptr);
        // The movie no longer needs this file reference once it has been made, so the file is
        // closed whether or not that worked.
        CloseMovieFile(ref);
    }
    if (err != noErr) {
        DisposeHandle(record);
        ReportMovieError(err);
        return err;
    }
    (**record).movie = movie;
    err = PlaceNewMovie(window, record, file);
    // On failure PlaceNewMovie has already disposed of the record and the movie, so neither may be
    // touched here.
    ReportMovieError(err);
    return err;
}

int16_t ImportMoovDo(DocWindow window, const FSSpec* given, int32_t)
{
    if (!QuickTimeAvail)
        return 0;
    FSSpec file{};
    if (given)
        file = *given;
    else if (MovieGetFile(&file, nullptr) != 0)
        return 0;
    ImportMovieFile(window, file);
    return 0;
}

int16_t MakeMovieObjectFromScrap(DocWindow window, Movie movie, Point)
{
    if (!QuickTimeAvail)
        return 0;
    MovieHandle record = NewMovieRecord();
    if (!record) {
        ReportMovieError(memFullErr);
        return 1;
    }
    if (!movie)
        movie = NewMovieFromScrap(0);
    if (!movie) {
        DisposeHandle(record);
        return 0;
    }
    (**record).movie = movie;
    FSSpec file{};
    // An element finds its movie again through a file, so the movie needs one before it is placed.
    // Cancelling disposes of movie and record and answers 0; a failed write answers 1, because the
    // user has already seen an alert.
    if (const int16_t saved = SaveTheMovie(window, movie, &file); saved != 0) {
        DisposeMovie(movie);
        DisposeHandle(record);
        return saved < 0 ? 1 : 0;   // a failure has been reported; a cancel makes nothing
    }
    ReportMovieError(PlaceNewMovie(window, record, file));
    return 1;
}

int16_t CopyMovieToScrap(DocWindow window)
{
    ElementTableHandle table = WindowDrawingTable(window);
    int16_t selected = -1, count = 0;
    ForEachLinked(table, [&](int16_t i) {
        if (ElementAt(table, i)->flags & kElemFlagSelected) {
            selected = i;
            ++count;
        }
    });
    // With no element selected, or with two or more, the clipboard stays as it was.
    if (count != 1)
        return 1;
    const ElementRec* e = ElementAt(table, selected);
    MovieHandle record = MovieHandle(e->data);
    if (e->type == kDrawingTypeMoov && record && IsValidHdl(record) && (**record).movie)
        PutMovieOnScrap((**record).movie, 0);
    return 1;
}

int16_t resolveMoviesInTable(ElementTableHandle table, DocWindow window, Boolean activate)
{
    FSSpec document{};
    const bool hasDocument = DocumentFile(GetCurrentDocumentWindow(), &document);
    // Indexes, not pointers: alerts, dialogs and new handles may move the table.
    std::vector<int16_t> movies;
    ForEachLinked(table, [&](int16_t i) {
        const ElementRec* e = ElementAt(table, i);
        MovieHandle record = MovieHandle(e->data);
        // convertFromMovieStorage can leave aliasLength set although the alias handle could not be
        // made, so both are tested.
        if (e->type == kDrawingTypeMoov && record && IsValidHdl(record) && (**record).aliasLength
            && (**record).alias && IsValidHdl((**record).alias))
            movies.push_back(i);
    });
    for (int16_t index : movies) {
        MovieHandle record = MovieHandle(ElementAt(table, index)->data);
        FSSpec file{};
        Boolean changed = false;
        if (ResolveAlias(hasDocument ? &document : nullptr, (**record).alias, &file, &changed) != noErr) {
            const FSSpec stored = (**record).file;
            OK3Alert(kMovieNotFoundAlert, stored.name, nullptr, nullptr);
            // Cancelling leaves this record unchanged and goes on to the next movie.
            if (MovieGetFile(&file, nullptr) != 0)
                continue;
            changed = true;
        }
        // A file that was moved or newly chosen goes into both the FSSpec and the alias, and the
        // document is marked changed so that the new place can be saved.
        if (changed) {
            (**record).file = file;
            Boolean updated = false;
            UpdateAlias(hasDocument ? &document : nullptr, &file, (**record).alias, &updated);
            SetDirty(1);
        }
        int16_t ref = 0;
        if (OpenMovieFile(&file, &ref, fsRdPerm) != noErr)
            continue;
        Movie movie = 0;
        const OSErr err = NewMovieFromFile(&movie, ref, nullptr, nullptr, 0, nullptr);
        CloseMovieFile(ref);
        if (err != noErr) {
            // The element keeps its poster; the alert says why the movie does not play.
            Str255 why;
            MovieFailure(err, why);
            OK3Alert(kMovieNotReadAlert, file.name, why, nullptr);
            continue;
        }
        (**record).movie = movie;
        // The element exists already, so it is passed in and isNew is false. On failure the movie
        // field is zeroed, or it would name a disposed movie.
        if (MakeMoovObject(window, ElementAt(table, index), record, false, nullptr) != noErr) {
            DisposeMovie(movie);
            (**record).movie = 0;
            continue;
        }
        // The stored poster is replaced only when the movie yields a new one.
        if (PicHandle poster = GetMoviePosterPict(movie)) {
            PicHandle old = (**record).poster;
            (**record).poster = poster;
            if (old)
                DeleteHandle(old);
        }
        if (activate)
            DoMovieActivate(window, ElementAt(table, index));
    }
    return 0;
}

int16_t GetAllQuickTimeObjects(void*)
{
    Handle notebook = GetCurrentNoteBook();
    if (!notebook)
        return 1;
    // The list read from the file named handles of another run.
    reinterpret_cast<NoteBookRec*>(*notebook)->movies = nullptr;
    if (!QuickTimeAvail)
        return 1;
    for (int16_t i = 0; DrawRec* drawing = NotebookDrawingAt(notebook, i); ++i) {
        const DrawRec d = *drawing;
        ElementTableHandle table = ElementTableHandle(d.elements);
        // A drawing without a window of its own uses the current document's window for its movies.
        const DocWindow window = d.window && d.window != kNoWindowMarker ? d.window : GetCurrentDocumentWindow();
        if (table && d.elements.Id() != kNoWindowMarker && IsElementTable(table))
            resolveMoviesInTable(table, window, false);
    }
    return 1;
}

void convertForMovieStorage(MovieHandle record)
{
    // The record is copied first, because the writes below run over its length, poster and alias
    // fields at offsets 86 to 101. A 10-byte poster and a 20-byte alias make a block of 132 bytes,
    // with the poster at 90, the alias length at 100 and the alias at 104.
    const MovieRec m = **record;
    const int32_t l1 = m.poster && IsValidHdl(m.poster) ? int32_t(GetHandleSize(m.poster)) : 0;
    const int32_t l2 = m.alias && IsValidHdl(m.alias) ? int32_t(GetHandleSize(m.alias)) : 0;
    SetHandleSize(record, Size(kFlatSlack + l1 + l2));
    if (MemError() != noErr) {
        (**record).posterLength = 0;
        (**record).aliasLength = 0;
        return;
    }
    char* p = reinterpret_cast<char*>(*record);
    std::memcpy(p + kStoredHeaderSize, &l1, 4);
    if (l1)
        std::memcpy(p + kStoredHeaderSize + 4, *m.poster, size_t(l1));
    std::memcpy(p + kStoredHeaderSize + 4 + l1, &l2, 4);
    if (l2)
        std::memcpy(p + kStoredHeaderSize + 8 + l1, *m.alias, size_t(l2));
}

void convertFromMovieStorage(MovieHandle record)
{
    const Size size = GetHandleSize(record);
    // Fewer than 94 bytes cannot hold both lengths, and the block is left as it is.
    if (size < kStoredHeaderSize + 8)
        return;
    int32_t l1 = 0, l2 = 0;
    std::memcpy(&l1, reinterpret_cast<char*>(*record) + kStoredHeaderSize, 4);
    // The sum is taken in 64 bits, so a damaged length near the int32_t limit cannot wrap round
    // and pass.
    const bool posterFits = l1 >= 0 && int64_t(kStoredHeaderSize) + 8 + l1 <= size;
    // The alias length lies behind the poster, so its place is known only when the poster length
    // holds.
    if (posterFits)
        std::memcpy(&l2, reinterpret_cast<char*>(*record) + kStoredHeaderSize + 4 + l1, 4);
    const bool aliasFits = posterFits && l2 >= 0 && int64_t(kStoredHeaderSize) + 8 + l1 + l2 <= size;
    // Both handles are filled before a field is set, because the fields share their offsets with
    // the packed bytes. NewHandle can move the record, so its address is read again for each copy.
    Handle poster = nullptr, alias = nullptr;
    if (posterFits && l1 > 0 && (poster = NewHandle(l1)))
        std::memcpy(*poster, reinterpret_cast<char*>(*record) + kStoredHeaderSize + 4, size_t(l1));
    if (aliasFits && l2 > 0 && (alias = NewHandle(l2)))
        std::memcpy(*alias, reinterpret_cast<char*>(*record) + kStoredHeaderSize + 8 + l1, size_t(l2));
    // A length stays set even when its handle could not be made and is null. The block keeps its
    // packed size.
    MovieRec& m = **record;
    m.posterLength = posterFits ? l1 : 0;
    m.poster = PicHandle(poster);
    m.aliasLength = aliasFits ? l2 : 0;
    m.alias = alias;
}
