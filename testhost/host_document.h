// The documents each test-host frame holds, as the editor's tabs would: the view shows the
// current one; the others keep their text until they are shown again. Opening, saving, the
// prompts, the wizards and the tools all work on these.
#pragma once
#include <windows.h>
#include <stdint.h>
#include <string>
#include <vector>

class CTestHost;

struct HostDocument {
    std::wstring title;         // the name a tab shows; "Untitled" for a new document
    std::wstring path;          // empty: never saved
    uint32_t encoding = 65001;  // EncodingValue it was read in (low 17 bits)
    bool signature = false;
    uint32_t lineEnd = 0;       // LineEndIndex it is written with: 0 keeps CR LF
    // The text while another document is in the view; a document not yet shown reads its file.
    std::wstring heldText;
    bool held = false;
};

struct HostDocumentList {
    std::vector<HostDocument> documents;  // the view shows documents[current]
    size_t current = 0;
    bool samplesOpened = false;
};

// The host's documents; a host that has none yet holds one untitled document (the view's text).
HostDocumentList& HostDocuments(CTestHost& host);
HostDocument& HostDocumentOf(CTestHost& host);  // the current one
void ForgetHostDocument(CTestHost& host);
// Replaces the documents; documents[current] becomes current and the view keeps its text as
// that document's.
void SetHostDocuments(CTestHost& host, std::vector<HostDocument> documents, size_t current);
// Shows documents[index] in the view; the one it leaves keeps the view's text.
bool ShowHostDocument(CTestHost& host, size_t index);
// The text of documents[index]: the view's for the current one, else the held text or the
// file read in the document's encoding.
std::wstring HostDocumentText(CTestHost& host, size_t index);
// The index of the open document with this path (case-insensitive), or -1.
int FindHostDocument(CTestHost& host, const std::wstring& path);

// Reads a file into the view as the current document: an open document with that path is
// read again, any other file becomes a new document. 0x10303 and 0x10304 detect the encoding.
// False when the file cannot be read.
bool OpenHostDocument(CTestHost& host, const std::wstring& path, uint32_t encoding);
// A new untitled document holding text, shown in the view.
void NewHostDocument(CTestHost& host, const std::wstring& title, const std::wstring& text);
// The view's text encoded and written as the current document; false when the file cannot be
// written. Characters the encoding cannot hold are written as its default character.
bool SaveHostDocument(CTestHost& host, const std::wstring& path, uint32_t encoding, bool signature, uint32_t lineEnd);
// The bytes of a file; empty when it cannot be read.
std::string ReadHostFile(const std::wstring& path);
bool WriteHostFile(const std::wstring& path, const std::string& bytes);

// The folder where the host keeps its samples and where an untitled document belongs:
// "Tavrix test host" in the user's temporary folder (made when missing).
std::wstring HostDocumentFolder();
// The sample files in that folder, opened once per host as further documents; the view's
// document stays current.
void EnsureSampleDocuments(CTestHost& host);
// The current document's path and folder (empty when it has none).
std::wstring CurrentDocumentPath(CTestHost& host);
std::wstring CurrentDocumentFolder(CTestHost& host);
std::wstring FolderOfPath(const std::wstring& path);
std::wstring NameOfPath(const std::wstring& path);
