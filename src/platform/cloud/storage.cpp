/*
 * Downloads stored objects into a file or into memory and turns storage addresses into references.
 * A StorageReference holds a client, a bucket and a cleaned object path; its Async methods get the
 * opened backend, hand the work to RunTransfer and return the task at once. Both share Transfer,
 * which opens the object, moves it in pieces, reports progress and checks for cancellation, while
 * the caller's sink or descriptor decides where the bytes go. Errors pass through StorageError
 * before they reach the task.
 */
#include "platform/cloud/storage.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>

#include "platform/cloud/app.h"
#include "platform/cloud/client.h"
#include "platform/engine/file.h"
#include "platform/engine/log.h"

namespace cloud {

namespace fs = std::filesystem;

namespace {

// The most bytes one Read asks for when the data passes through memory.
constexpr size_t kReadBuffer = 1024 * 1024;

// Joins two paths and drops empty segments: "a//b/" and "/c" give "a/b/c". With an empty second
// part it only cleans the first. Segments such as ".." are kept as plain names.
std::string JoinObject(const std::string& a, const std::string& b) {
    std::string out;
    for (const std::string* part : {&a, &b}) {
        size_t start = 0;
        while (start <= part->size()) {
            size_t end = part->find('/', start);
            if (end == std::string::npos) end = part->size();
            if (end > start) out += (out.empty() ? "" : "/") + part->substr(start, end - start);
            start = end + 1;
        }
    }
    return out;
}

// Decodes in a single pass, so "%2F" gives "/" and "%252F" gives "%2F". A "%" without two hex
// digits after it is copied as it stands, and "+" is not turned into a space.
std::string PercentDecode(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size() &&
            std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
            out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// Translates general error codes into storage codes with matching HTTP results, keeping the
// message. Other codes of zero or above become the unknown error, marked recoverable, with 503
// unless an HTTP result is already set; negative codes outside the cases pass through unchanged.
CloudError StorageError(const CloudError& e) {
    CloudError out = e;
    switch (e.code) {
        case kErrorNotFound:
            out.code = kStorageErrorObjectNotFound;
            out.httpResultCode = 404;
            break;
        case kErrorPermissionDenied:
            out.code = kStorageErrorNotAuthorized;
            out.httpResultCode = 403;
            break;
        case kErrorNotSignedIn:
            out.code = kStorageErrorNotAuthenticated;
            out.httpResultCode = 401;
            break;
        case kErrorCancelled:
            out.code = kStorageErrorCanceled;
            break;
        default:
            if (e.code >= 0) {
                out.code = kStorageErrorUnknown;
                out.httpResultCode = e.httpResultCode ? e.httpResultCode : 503;
                out.recoverable = true;
            }
    }
    return out;
}

// Bytes moved between two progress reports: about 64 reports a transfer, in pieces large
// enough that the copy costs what a plain file copy costs.
uint64_t ChunkFor(uint64_t total) {
    // A sixteenth of the object, kept between 256 KiB and 16 MiB: 1 MiB moves in 4 pieces of 256
    // KiB, 64 MiB in 16 pieces of 4 MiB, and 1 GiB in 64 pieces of 16 MiB.
    return std::clamp<uint64_t>(total / 16, 256 * 1024, 16 * 1024 * 1024);
}

// Streams the object to `sink`, reporting progress after every chunk. With `fd` set the
// kernel copies the bytes into that file when the reader allows it (`sink` then serves only
// as the fallback).
template <typename Sink>
Outcome<uint64_t> Transfer(Backend& b, const std::string& session, const StorageReference& ref,
                           uint64_t maxSize, const ProgressCallback& progress,
                           const CancellationToken& token, Sink&& sink, int fd = -1) {
    using O = Outcome<uint64_t>;
    if (token.IsCancellationRequested())
        return O{std::nullopt, {kErrorCancelled, "cancelled"}, true};
    auto opened = b.OpenObject(session, ref.bucket(), ref.fullPath());
    if (!opened.ok()) return O::Fail(opened.error);
    auto& reader = **opened.value;
    uint64_t total = reader.size();
    // A maxSize of 0 means no limit. The check comes before any byte is moved, so an object that
    // is too large costs only its opening.
    if (maxSize && total > maxSize) {
        CloudError e{kStorageErrorDownloadSizeExceeded, "object larger than the limit", 0, false};
        return O::Fail(e);
    }
    // Reserving the file's blocks at once spares the file system placing them page by page
    // (a quarter of the copy's time here); where it cannot reserve, the copy goes on without.
    if (fd >= 0 && total > 0 && ::fallocate(fd, 0, 0, static_cast<off_t>(total)) != 0 &&
        errno == ENOSPC)
        return O::Fail(kErrorUnavailable, "not enough space for the download");
    auto self = std::make_shared<const StorageReference>(ref);
    const uint64_t chunk = ChunkFor(total);
    std::vector<char> buf;
    bool kernelCopy = fd >= 0;
    uint64_t done = 0;
    // The loop below does not run for an empty object, so its single report is made here.
    if (total == 0 && progress) progress(DownloadState{0, 0, self});
    while (done < total) {
        // Checked once per piece, so after a request up to one whole piece, at most 16 MiB, may
        // still be moved.
        if (token.IsCancellationRequested())
            return O{std::nullopt, {kErrorCancelled, "cancelled"}, true};
        uint64_t piece = std::min(chunk, total - done);
        uint64_t moved = 0;
        // A single copy or read may return less than asked, so this repeats until the piece is
        // full. Progress therefore advances by whole pieces.
        while (moved < piece) {
            size_t want = static_cast<size_t>(piece - moved), n = 0;
            std::optional<size_t> copied;
            if (kernelCopy) copied = reader.CopyTo(fd, want);
            if (copied) {
                n = *copied;
            } else {
                // No value from CopyTo means the kernel cannot do this copy. The rest of the
                // transfer then goes through the buffer, and moved keeps the count if the switch
                // comes in the middle of a piece.
                kernelCopy = false;
                buf.resize(std::min<size_t>(want, kReadBuffer));
                n = reader.Read(buf.data(), buf.size());
                if (n && !sink(buf.data(), n))
                    return O::Fail(kErrorUnavailable, "cannot write the download");
            }
            // Zero bytes before the announced size must fail: the loop would otherwise never end,
            // and a file already extended by fallocate would keep a tail of zeros.
            if (n == 0) return O::Fail(kErrorUnavailable, "object shorter than announced");
            moved += n;
        }
        done += moved;
        if (progress) progress(DownloadState{done, total, self});
    }
    return O::Ok(done);
}

// Runs a transfer on a worker; a fault inside it fails the task instead of leaving it pending.
template <typename T, typename Fn>
void RunTransfer(Task<T> task, Fn fn) {
    // The lambda owns its copy of the task, since the caller returns before the transfer has run.
    // Only exceptions derived from std::exception are turned into a failed task.
    workers::Run([task, fn = std::move(fn)]() mutable {
        try {
            fn();
        } catch (const std::exception& e) {
            task.Fail(StorageError({kErrorUnknown, std::string("download failed: ") + e.what()}));
        }
    });
}

}  // namespace

// Accepts gs, http and https addresses and fills in bucket and path. Use the outputs only when it
// returns true, as some refusals come after bucket has been written.
bool ParseStorageUrl(const std::string& url, std::string& bucket, std::string& path) {
    auto scheme = url.find("://");
    if (scheme == std::string::npos) return false;
    std::string kind = url.substr(0, scheme);
    std::string rest = url.substr(scheme + 3);
    size_t slash = rest.find('/');
    std::string host = rest.substr(0, slash);
    std::string tail = slash == std::string::npos ? "" : rest.substr(slash);
    // Cut before anything is decoded, so that an encoded "%3F" or "%23" in an object name stays
    // part of the name.
    if (auto q = tail.find_first_of("?#"); q != std::string::npos) tail.resize(q);
    if (host.empty()) return false;
    // The host is the bucket and the path is taken without percent-decoding, unlike in the web
    // forms below.
    if (kind == "gs") {
        bucket = host;
        path = JoinObject(tail, "");
        return true;
    }
    if (kind != "http" && kind != "https") return false;
    // Download addresses name the bucket and the encoded object: /v0/b/<bucket>/o/<object>.
    const std::string v0 = "/v0/b/";
    if (tail.rfind(v0, 0) == 0) {
        size_t o = tail.find("/o/", v0.size());
        if (o == std::string::npos) return false;
        bucket = tail.substr(v0.size(), o - v0.size());
        // Decoding comes before the split, so encoded slashes separate segments too:
        // "/v0/b/bkt/o/img%2Fa.png?alt=media" gives bucket bkt and path "img/a.png".
        path = JoinObject(PercentDecode(tail.substr(o + 3)), "");
        // "/v0/b//o/x" gets this far with an empty bucket and is refused.
        return !bucket.empty();
    }
    // Any other web address is read as a bucket named by its host, with the whole path as the
    // object.
    bucket = host;
    path = JoinObject(PercentDecode(tail), "");
    return true;
}

StorageReference::StorageReference(std::shared_ptr<Client> client, std::string bucket,
                                   std::string path)
    : client_(std::move(client)), bucket_(std::move(bucket)), path_(JoinObject(path, "")) {}

// Relies on the constructor having cleaned path_: with no slash at the end, the text after the
// last slash is a real segment. The root gives an empty name.
std::string StorageReference::name() const {
    size_t slash = path_.rfind('/');
    return slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

// Slashes around or inside the argument do no harm, and an empty argument gives the same node. A
// ".." does not climb to the parent.
StorageReference StorageReference::Child(const std::string& path) const {
    return StorageReference(client_, bucket_, JoinObject(path_, path));
}

Task<uint64_t> StorageReference::GetFileAsync(const std::string& localPath,
                                              ProgressCallback progress,
                                              CancellationToken token) const {
    Task<uint64_t> task;
    auto be = client_ ? client_->OpenedBackend() : nullptr;
    if (!be) {
        task.Fail(StorageError({kErrorUnavailable, "cloud unavailable", 0, true}));
        return task;
    }
    auto session = client_->session;
    // A copy, because this reference may be gone by the time the transfer runs. The session's
    // token, by contrast, is read only when the work starts.
    StorageReference ref = *this;
    RunTransfer(task, [=]() mutable {
        // The object goes to a temporary name first: a failed or cancelled download leaves
        // nothing at the destination, and an earlier complete file stays as it was.
        engine::AtomicFileWriter out;
        std::string error;
        if (!out.Open(localPath, &error)) {
            task.Fail(StorageError({kErrorUnavailable, error, 0, false}));
            return;
        }
        auto result = Transfer(
            *be, session->Token(), ref, 0, progress, token,
            [&](const char* d, size_t n) { return out.Write(d, n); }, out.descriptor());
        // Transfer looks at the token only before each piece, so a request made during the last
        // one is caught here, before the file is put in place.
        if (result.ok() && token.IsCancellationRequested())
            result = Outcome<uint64_t>{std::nullopt, {kErrorCancelled, "cancelled"}, true};
        // Commit runs only after a complete transfer. If it fails, result is still ok while stored
        // is false, which is how the failure below tells a storing error from a transfer error.
        bool stored = result.ok() && out.Commit(&error);
        if (!stored) {
            out.Abandon();
            // Cancellation is tested first, since a canceled result is not ok either and would
            // otherwise be reported as a failure.
            if (result.canceled) {
                task.Cancel("download cancelled");
                return;
            }
            task.Fail(StorageError(
                result.ok()
                    ? CloudError{kErrorUnavailable, "cannot store the download: " + error, 0, false}
                    : result.error));
            return;
        }
        task.Complete(*result.value);
    });
    return task;
}

// Collects the object in memory. No descriptor is passed, so all bytes come through the buffer and
// the sink, and a limit of 0 lets an object of any size through. The task receives the bytes only
// after a full transfer; a partial result is dropped.
Task<std::vector<uint8_t>> StorageReference::GetBytesAsync(uint64_t maxDownloadSizeBytes,
                                                           ProgressCallback progress,
                                                           CancellationToken token) const {
    Task<std::vector<uint8_t>> task;
    auto be = client_ ? client_->OpenedBackend() : nullptr;
    if (!be) {
        task.Fail(StorageError({kErrorUnavailable, "cloud unavailable", 0, true}));
        return task;
    }
    auto session = client_->session;
    StorageReference ref = *this;
    RunTransfer(task, [=]() mutable {
        std::vector<uint8_t> bytes;
        auto result = Transfer(*be, session->Token(), ref, maxDownloadSizeBytes, progress, token,
                               [&](const char* d, size_t n) {
                                   bytes.insert(bytes.end(), d, d + n);
                                   return true;
                               });
        if (result.canceled)
            task.Cancel("download cancelled");
        else if (!result.ok())
            task.Fail(StorageError(result.error));
        else
            task.Complete(std::move(bytes));
    });
    return task;
}

Storage& Storage::DefaultInstance() {
    return App::DefaultInstance().storage();
}

// An address that cannot be parsed falls back to the app's own bucket. An object path in the
// address is ignored, as a Storage stands for a whole bucket.
Storage Storage::GetInstance(const std::string& url) {
    std::string bucket, path;
    auto& app = App::DefaultInstance();
    if (!ParseStorageUrl(url, bucket, path)) bucket = app.storageBucket();
    return Storage(app.client(), bucket);
}

StorageReference Storage::GetReference(const std::string& path) const {
    return StorageReference(client_, bucket_, path);
}

// The address may name another bucket than this one, reached through the same client. One that
// cannot be parsed gives the root of this bucket, not an error, so callers who need to know must
// check the result.
StorageReference Storage::GetReferenceFromUrl(const std::string& url) const {
    std::string bucket, path;
    if (!ParseStorageUrl(url, bucket, path)) return StorageReference(client_, bucket_, "");
    return StorageReference(client_, bucket, path);
}

}  // namespace cloud
