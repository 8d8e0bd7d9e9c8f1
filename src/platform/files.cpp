#include "platform/files.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/failure.h"

namespace platform {
namespace {

[[noreturn]] void Fail(const std::string& name) {
  int err = errno;
  throw RuntimeFailure(FailureCodeFromErrno(err), name + ": " + std::to_string(err));
}

void WriteAll(int fd, const std::string& bytes, const std::string& name) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      ::close(fd);
      errno = err;
      Fail(name);
    }
    done += static_cast<std::size_t>(n);
  }
}

}  // namespace

bool CanOpenForReading(const std::string& name) {
  int fd = ::open(name.c_str(), O_RDONLY);
  if (fd < 0) return false;
  struct stat st;
  bool regular = ::fstat(fd, &st) == 0 && !S_ISDIR(st.st_mode);
  ::close(fd);
  return regular;
}

std::int64_t FileLength(const std::string& name) {
  struct stat st;
  if (::stat(name.c_str(), &st) != 0) return 0;
  return st.st_size;
}

void DeleteFile(const std::string& name) {
  if (::unlink(name.c_str()) != 0 && errno != ENOENT) Fail(name);
}

void RenameFile(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) Fail(from);
}

std::string ReadWholeFile(const std::string& name) {
  std::FILE* f = std::fopen(name.c_str(), "rb");
  if (!f) Fail(name);
  std::string out;
  char buf[65536];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
  std::fclose(f);
  return out;
}

void ReplaceFile(const std::string& name, const std::string& bytes) {
  std::string temp = name + ".~new";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) Fail(temp);
  WriteAll(fd, bytes, temp);
  if (::fsync(fd) != 0) {
    int err = errno;
    ::close(fd);
    ::unlink(temp.c_str());
    errno = err;
    Fail(temp);
  }
  ::close(fd);
  if (::rename(temp.c_str(), name.c_str()) != 0) {
    int err = errno;
    ::unlink(temp.c_str());
    errno = err;
    Fail(name);
  }
}

void AppendToFile(const std::string& name, const std::string& bytes) {
  int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  if (fd < 0) Fail(name);
  WriteAll(fd, bytes, name);
  ::close(fd);
}

TextReader::TextReader(const std::string& name) {
  file_ = std::fopen(name.c_str(), "rb");
  if (!file_) Fail(name);
}

TextReader::~TextReader() {
  if (file_) std::fclose(file_);
}

bool TextReader::AtEnd() {
  int c = std::fgetc(file_);
  if (c == EOF) return true;
  std::ungetc(c, file_);
  return false;
}

std::string TextReader::ReadLine() {
  std::string line;
  int c;
  bool any = false;
  while ((c = std::fgetc(file_)) != EOF) {
    any = true;
    if (c == '\n') break;
    line += static_cast<char>(c);
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (any) ++lines_read_;
  return line;
}

RandomFile::RandomFile(const std::string& name, int record_length) : record_length_(record_length) {
  file_ = std::fopen(name.c_str(), "rb");
  if (file_) {
    struct stat st;
    if (::fstat(fileno(file_), &st) == 0) length_ = st.st_size;
  }
}

RandomFile::~RandomFile() {
  if (file_) std::fclose(file_);
}

std::string RandomFile::Read(std::int64_t record) {
  std::string out(static_cast<std::size_t>(record_length_), ' ');
  ++records_read_;
  if (!file_ || record < 1) return out;
  std::int64_t offset = (record - 1) * record_length_;
  if (offset >= length_) return out;
  if (std::fseek(file_, static_cast<long>(offset), SEEK_SET) != 0) return out;
  std::size_t n = std::fread(out.data(), 1, out.size(), file_);
  (void)n;
  return out;
}

}  // namespace platform
