#pragma once
// The framework's buffered file with lines. Text mode (the default unless
// typeBinary is given) writes every "\n" as CR LF and reads CR LF as "\n";
// binary mode moves bytes unchanged. ReadString reads lines of any length and
// strips the line feed and a CR right before it, in either mode; a last line
// without a line end is still a line. Failures throw CFileException.

#include "platform/base/CFile.h"

#include <string>
#include <vector>

class CStdioFile : public CFile {
public:
    CStdioFile() = default;
    CStdioFile(LPCTSTR lpszFileName, UINT nOpenFlags);  // throws on failure
    ~CStdioFile() override;

    BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr) override;
    UINT Read(void* lpBuf, UINT nCount) override;
    void Write(const void* lpBuf, UINT nCount) override;
    ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
    ULONGLONG GetPosition() const override;
    ULONGLONG GetLength() const override;
    void Flush() override;
    void Close() override;
    void Abort() override;

    // FALSE at the end of the file, with rString emptied.
    BOOL ReadString(CString& rString);
    // Reads at most nMax - 1 bytes of a line, keeping its "\n" as fgets does;
    // null at the end of the file.
    LPTSTR ReadString(LPTSTR lpsz, UINT nMax);
    void WriteString(LPCTSTR lpsz);
    // Writes every byte of s, NUL bytes included.
    void WriteString(const CString& s);

private:
    static constexpr std::size_t kBufferSize = 64 * 1024;
    bool fill();        // refills an exhausted read buffer; false at the end
    void beginRead();   // writes out pending output
    void beginWrite();  // gives back read-ahead bytes to the file position
    void flushPending();
    void put(const char* data, std::size_t n);
    void resetBuffers();

    bool m_text = true;
    std::vector<char> m_read;
    std::size_t m_readPos = 0;
    std::size_t m_readEnd = 0;
    std::string m_pending;
};
