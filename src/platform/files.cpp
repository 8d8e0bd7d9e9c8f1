#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>

#include "platform/failure.h"

namespace platform {
namespace {

constexpr std::size_t kReadBuffer = 65536;
constexpr std::int64_t kRecordWindow = 16384;
// What is read where a reader jumps (a record found by halving, a marked line come back to):
// a page, not a whole window, as the records or lines asked for there are few.
constexpr std::int64_t kJumpRead = 4096;
// A record file read all over, window after window (a long call log's places), is read
// whole once it has missed this often, when it is no larger than this: the delivered
// AREACODE.BIN and INTLCODE.BIN are, a tenfold one (10 MB) is read on by windows, which
// cost it no more time than the whole file and far less memory.
constexpr std::int64_t kMissesBeforeWhole = 256;
constexpr std::int64_t kWholeRecordFile = 4LL << 20;
constexpr char kTempMark[] = ".~";
constexpr std::size_t kTempRandom = 6;
constexpr char kTempAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

[[noreturn]] void FailWith(int err, const std::string& name) {
  throw RuntimeFailure(FailureCodeFromErrno(err), name + ": " + std::strerror(err));
}

[[noreturn]] void Fail(const std::string& name) { FailWith(errno, name); }

[[noreturn]] void FailNotRegular(const std::string& name) {
  throw RuntimeFailure(FailureCode::kPathFileAccessError, name + ": not a regular file");
}

}  // namespace

int OpenRegularFile(const std::string& name, int flags, bool missingOk) {
  // Opening does not block (a FIFO would wait for a writer for ever); the descriptor
  // blocks again afterwards.
  int fd = ::open(name.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
  if (fd < 0) {
    if (errno == ENOENT && missingOk) return -1;
    Fail(name);
  }
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    int err = errno;
    ::close(fd);
    FailWith(err, name);
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    FailNotRegular(name);
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

namespace {

// Up to `length` bytes from `offset`; fewer only at the end of the file.
std::int64_t ReadAt(int fd, char* into, std::int64_t length, std::int64_t offset, const std::string& name) {
  std::int64_t done = 0;
  while (done < length) {
    ssize_t n = ::pread(fd, into + done, static_cast<std::size_t>(length - done), offset + done);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail(name);
    }
    if (n == 0) break;
    done += n;
  }
  return done;
}

void WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw errno;
    }
    done += static_cast<std::size_t>(n);
  }
}

struct SplitName {
  std::string folder;  // "." for a bare name
  std::string base;
};

SplitName Split(const std::string& name) {
  std::size_t slash = name.rfind('/');
  if (slash == std::string::npos) return {".", name};
  return {slash == 0 ? "/" : name.substr(0, slash), name.substr(slash + 1)};
}

std::string InFolder(const SplitName& s, const std::string& entry) {
  return s.folder == "." ? entry : s.folder + "/" + entry;
}

bool IsTempName(const std::string& entry, const std::string& base) {
  const std::string prefix = base + kTempMark;
  if (entry.size() != prefix.size() + kTempRandom || entry.compare(0, prefix.size(), prefix) != 0) return false;
  return entry.find_first_not_of(kTempAlphabet, prefix.size()) == std::string::npos;
}

std::string RandomSuffix() {
  unsigned char bytes[kTempRandom];
  if (::getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) {
    // No entropy to be had: the clock and the process still make clashes unlikely, and
    // O_EXCL turns a clash into another try.
    unsigned long seed = static_cast<unsigned long>(::getpid()) * 2654435761u ^ static_cast<unsigned long>(::clock());
    for (unsigned char& b : bytes) b = static_cast<unsigned char>(seed >>= 3);
  }
  std::string out;
  for (unsigned char b : bytes) out += kTempAlphabet[b % (sizeof kTempAlphabet - 1)];
  return out;
}

}  // namespace

bool CanOpenForReading(const std::string& name) {
  try {
    int fd = OpenRegularFile(name, O_RDONLY, true);
    if (fd < 0) return false;
    ::close(fd);
    return true;
  } catch (const RuntimeFailure&) {
    return false;
  }
}

std::int64_t FileLength(const std::string& name) {
  struct stat st;
  if (::stat(name.c_str(), &st) != 0) {
    if (errno == ENOENT) return 0;
    Fail(name);
  }
  if (!S_ISREG(st.st_mode)) FailNotRegular(name);
  return st.st_size;
}

void DeleteFile(const std::string& name) {
  if (::unlink(name.c_str()) != 0 && errno != ENOENT) Fail(name);
}

void RenameFile(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) Fail(from);
}

std::string ReadWholeFile(const std::string& name) {
  int fd = OpenRegularFile(name, O_RDONLY, false);
  std::string out;
  std::vector<char> buffer(kReadBuffer);
  for (;;) {
    ssize_t n = ::read(fd, buffer.data(), buffer.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      ::close(fd);
      FailWith(err, name);
    }
    if (n == 0) break;
    out.append(buffer.data(), static_cast<std::size_t>(n));
  }
  ::close(fd);
  return out;
}

std::string LinkTarget(const std::string& name) {
  std::string path = name;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    std::vector<char> to(PATH_MAX + 1);
    ssize_t n = ::readlink(path.c_str(), to.data(), to.size());
    if (n < 0 || static_cast<std::size_t>(n) >= to.size()) return path;
    std::string target(to.data(), static_cast<std::size_t>(n));
    path = target.front() == '/' ? target : InFolder(Split(path), target);
  }
  FailWith(ELOOP, name);
}

void DeleteRegularFile(const std::string& name) {
  struct stat st;
  if (::lstat(name.c_str(), &st) == 0 && S_ISREG(st.st_mode)) DeleteFile(name);
}

std::vector<std::string> ReplacementLeftovers(const std::string& name) {
  SplitName s = Split(LinkTarget(name));
  std::vector<std::string> found;
  DIR* dir = ::opendir(s.folder.c_str());
  if (dir == nullptr) return found;
  while (dirent* e = ::readdir(dir)) {
    if (!IsTempName(e->d_name, s.base)) continue;
    // Our temporary files are always regular files; a link or a folder of that shape of
    // name is someone else's.
    const std::string path = InFolder(s, e->d_name);
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) found.push_back(path);
  }
  ::closedir(dir);
  std::sort(found.begin(), found.end());
  return found;
}

void ReplaceFile(const std::string& name, const std::string& bytes) {
  // Renaming over a link would put a regular file in its place and leave the file it
  // points to with the old contents.
  const std::string target = LinkTarget(name);
  SplitName s = Split(target);

  mode_t mode = 0644;
  struct stat st;
  if (::stat(target.c_str(), &st) == 0) {
    // A device, a FIFO or a folder is not the user's file: renaming over it would put a
    // regular file where /dev/full or a reader's pipe was.
    if (!S_ISREG(st.st_mode))
      throw RuntimeFailure(FailureCode::kPathFileAccessError,
                           name + (target == name ? "" : " (a link to " + target + ")") + ": not a regular file");
    mode = st.st_mode & 07777;
  }

  std::string temp;
  int fd = -1;
  for (int attempt = 0; fd < 0; ++attempt) {
    temp = InFolder(s, s.base + kTempMark + RandomSuffix());
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0 && (errno != EEXIST || attempt >= 100)) Fail(name);
  }
  try {
    ::fchmod(fd, mode);  // the umask may have taken bits away
    WriteAll(fd, bytes);
    if (::fsync(fd) != 0) throw errno;
    int closed = ::close(fd);
    fd = -1;
    if (closed != 0) throw errno;
    if (::rename(temp.c_str(), target.c_str()) != 0) throw errno;
  } catch (int err) {
    if (fd >= 0) ::close(fd);
    ::unlink(temp.c_str());
    FailWith(err, name);
  }
  // The rename itself reaches the disk only with the folder; the file is already
  // replaced, so a folder that cannot be synced is not reported.
  int folder = ::open(s.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
}

namespace {

// Why a file of this kind is no text to read to its end, or nothing when it is one: a
// regular file, or a pipe that ends when its writer does.
const char* NotReadableText(const struct stat& st) {
  if (S_ISREG(st.st_mode) || S_ISFIFO(st.st_mode)) return nullptr;
  if (S_ISDIR(st.st_mode)) return "a folder, not a file";
  if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "a device, not a file";
  return "not a regular file";
}

}  // namespace

InputText::InputText(const std::string& name) : name_(name), buffer_(kReadBuffer) {
  if (name == "-") {
    fd_ = STDIN_FILENO;
    // Standard input redirected from a device (/dev/urandom, a disk) never ends; a
    // terminal is a device too, but one a person types a log into.
    struct stat st;
    if (::fstat(fd_, &st) == 0 && !::isatty(fd_))
      if (const char* refused = NotReadableText(st)) {
        throw RuntimeFailure(FailureCode::kPathFileAccessError, std::string("standard input: ") + refused);
      }
    return;
  }
  fd_ = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd_ < 0) Fail(name);
  owned_ = true;
  struct stat st;
  if (::fstat(fd_, &st) != 0) {
    const int err = errno;
    ::close(fd_);
    FailWith(err, name);
  }
  if (const char* refused = NotReadableText(st)) {
    ::close(fd_);
    throw RuntimeFailure(FailureCode::kPathFileAccessError, name + ": " + refused);
  }
  ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
}

InputText::~InputText() {
  if (owned_) ::close(fd_);
}

InputText::int_type InputText::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  if (!read_) return traits_type::eof();
  for (;;) {
    const ssize_t n = ::read(fd_, buffer_.data(), buffer_.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      read_ = Problem{0, name_ + ": " + std::strerror(errno)};
      return traits_type::eof();
    }
    if (n == 0) return traits_type::eof();
    setg(buffer_.data(), buffer_.data(), buffer_.data() + n);
    return traits_type::to_int_type(*gptr());
  }
}

TextReader::TextReader(const std::string& name, std::int64_t maxBytes) : name_(name), buffer_(kReadBuffer) {
  fd_ = OpenRegularFile(name, O_RDONLY, false);
  struct stat st {};
  const bool looked = ::fstat(fd_, &st) == 0;
  const int err = errno;
  if (looked && st.st_size <= maxBytes) return;
  ::close(fd_);
  fd_ = -1;
  if (!looked) FailWith(err, name);
  // Reading it would take minutes with the keys unread: it is damaged, not data.
  throw RuntimeFailure(FailureCode::kPathFileAccessError, name + ": larger than any reference text file");
}

TextReader::~TextReader() {
  if (fd_ >= 0) ::close(fd_);
}

bool TextReader::Fill() {
  if (pos_ < end_) return true;
  for (;;) {
    ssize_t n = ::pread(fd_, buffer_.data(), std::min(buffer_.size(), fillSize_), next_);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail(name_);
    }
    bufferAt_ = next_;
    next_ += n;
    fillSize_ = buffer_.size();  // what follows is read on in whole buffers
    pos_ = 0;
    end_ = static_cast<std::size_t>(n);
    return n > 0;
  }
}

void TextReader::Seek(std::int64_t offset) {
  bufferAt_ = next_ = offset;
  pos_ = end_ = 0;
  fillSize_ = kJumpRead;
}

std::string TextReader::ReadLine() { return std::string(NextLine()); }

std::string_view TextReader::LineAcross() {
  if (!Fill()) return {};
  ++linesRead_;
  const char* start = buffer_.data() + pos_;
  const char* stop = buffer_.data() + end_;
  const char* nl = static_cast<const char*>(std::memchr(start, '\n', static_cast<std::size_t>(stop - start)));
  std::string_view line;
  if (nl) {  // the buffer was empty: the line lies within the one just read
    line = std::string_view(start, static_cast<std::size_t>(nl - start));
    pos_ = static_cast<std::size_t>(nl + 1 - buffer_.data());
  } else {
    spill_.clear();
    bool ended = false;
    while (!ended && Fill()) {
      start = buffer_.data() + pos_;
      stop = buffer_.data() + end_;
      nl = static_cast<const char*>(std::memchr(start, '\n', static_cast<std::size_t>(stop - start)));
      const char* pieceEnd = nl ? nl : stop;
      // Keep one character beyond the limit so that a CR before the line end can still go.
      std::size_t room = kMaxLineLength + 1 > spill_.size() ? kMaxLineLength + 1 - spill_.size() : 0;
      spill_.append(start, std::min(room, static_cast<std::size_t>(pieceEnd - start)));
      pos_ = static_cast<std::size_t>((nl ? nl + 1 : stop) - buffer_.data());
      ended = nl != nullptr;
    }
    line = spill_;
  }
  return Ended(line);
}

RandomFile::RandomFile(const std::string& name, int recordLength)
    : name_(name), recordLength_(recordLength) {
  fd_ = OpenRegularFile(name, O_RDONLY, true);
  if (fd_ < 0) return;
  struct stat st;
  if (::fstat(fd_, &st) != 0) {
    int err = errno;
    ::close(fd_);
    fd_ = -1;
    FailWith(err, name);
  }
  length_ = st.st_size;
  window_.resize(static_cast<std::size_t>(std::max<std::int64_t>(kRecordWindow, recordLength_)));
}

RandomFile::~RandomFile() {
  if (fd_ >= 0) ::close(fd_);
}

std::string RandomFile::Read(std::int64_t record) {
  std::string out;
  ReadInto(record, out);
  return out;
}

void RandomFile::ReadInto(std::int64_t record, std::string& out) {
  ++recordsRead_;
  const std::size_t length = static_cast<std::size_t>(std::max(recordLength_, 0));
  if (fd_ < 0 || record < 1 || length == 0 || record - 1 > (length_ - 1) / recordLength_) {
    out.assign(length, ' ');  // the second test also keeps the offset in range
    return;
  }
  std::int64_t offset = (record - 1) * recordLength_;
  std::int64_t want = std::min<std::int64_t>(recordLength_, length_ - offset);
  const bool missed = offset < windowStart_ || offset + want > windowStart_ + windowLength_;
  if (missed && misses_ >= 0 && ++misses_ > kMissesBeforeWhole && length_ <= kWholeRecordFile) {
    misses_ = -1;  // once: a file that shrank since is read on by windows
    window_.resize(static_cast<std::size_t>(length_));
    windowStart_ = 0;
    windowLength_ = ReadAt(fd_, window_.data(), length_, 0, name_);
  }
  if (offset < windowStart_ || offset + want > windowStart_ + windowLength_) {
    // Aligned windows serve a forward scan with one read per window; a record that would
    // cross the window's end starts a window of its own. A jump elsewhere (a search by
    // halving, one city's record) reads a page.
    const bool forward = windowLength_ > 0 && offset >= windowStart_ + windowLength_ &&
                         offset < windowStart_ + windowLength_ + kRecordWindow;
    const std::int64_t size = forward ? static_cast<std::int64_t>(window_.size())
                                      : std::max<std::int64_t>(kJumpRead, recordLength_);
    windowStart_ = offset - offset % 4096;
    if (offset + recordLength_ > windowStart_ + size) windowStart_ = offset;
    windowLength_ = ReadAt(fd_, window_.data(), size, windowStart_, name_);
  }
  std::int64_t have = std::clamp<std::int64_t>(windowStart_ + windowLength_ - offset, 0, want);
  out.assign(window_.data() + (offset - windowStart_), static_cast<std::size_t>(have));
  out.resize(length, ' ');
}

}  // namespace platform
