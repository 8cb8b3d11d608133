#include "archive/zip_archive.h"

#include "archive/entry_path.h"

#include <archive.h>
#include <archive_entry.h>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <unordered_map>
#include <vector>

namespace extract {

namespace {

// libarchive converts names through the calling thread's locale; under "C"
// every non-ASCII name would be lost. A UTF-8 locale for this thread alone
// makes names come out as UTF-8 whatever the process runs under.
class ScopedUtf8Locale {
public:
    ScopedUtf8Locale()
    {
        for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"}) {
            locale_ = newlocale(LC_CTYPE_MASK, name, static_cast<locale_t>(nullptr));
            if (locale_)
                break;
        }
        if (locale_)
            previous_ = uselocale(locale_);
    }
    ~ScopedUtf8Locale()
    {
        if (locale_) {
            uselocale(previous_);
            freelocale(locale_);
        }
    }
    ScopedUtf8Locale(const ScopedUtf8Locale&) = delete;
    ScopedUtf8Locale& operator=(const ScopedUtf8Locale&) = delete;

private:
    locale_t locale_ = static_cast<locale_t>(nullptr);
    locale_t previous_ = static_cast<locale_t>(nullptr);
};

std::string reader_error(struct archive* a, const char* fallback)
{
    const char* text = archive_error_string(a);
    return text && *text ? text : fallback;
}

void write_all(int fd, const char* data, std::size_t size, off_t offset, const std::vector<std::string>& path)
{
    while (size > 0) {
        const ssize_t n = ::pwrite(fd, data, size, offset);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw ExtractError("Cannot write '" + join_path(path) + "': " + std::strerror(errno));
        }
        data += n;
        size -= static_cast<std::size_t>(n);
        offset += n;
    }
}

struct FolderFixup {
    std::vector<std::string> path;
    std::optional<timespec> mtime;
    std::optional<mode_t> mode;  // only for folders this extraction made
};

}  // namespace

struct ZipArchive::Reader {
    explicit Reader(const ByteBuffer& data) : bytes(data), handle(archive_read_new()) {}
    ~Reader()
    {
        if (handle)
            archive_read_free(handle);
    }

    static la_ssize_t read(struct archive*, void* self, const void** out)
    {
        auto* r = static_cast<Reader*>(self);
        const auto run = r->bytes.contiguous_at(r->position);
        *out = run.data();
        r->position += run.size();
        return static_cast<la_ssize_t>(run.size());
    }

    static la_int64_t skip(struct archive*, void* self, la_int64_t request)
    {
        auto* r = static_cast<Reader*>(self);
        const auto left = r->bytes.size() - r->position;
        const auto step = std::min<std::uint64_t>(static_cast<std::uint64_t>(std::max<la_int64_t>(request, 0)), left);
        r->position += step;
        return static_cast<la_int64_t>(step);
    }

    static la_int64_t seek(struct archive*, void* self, la_int64_t offset, int whence)
    {
        auto* r = static_cast<Reader*>(self);
        const auto size = static_cast<la_int64_t>(r->bytes.size());
        la_int64_t base = 0;
        if (whence == SEEK_CUR)
            base = static_cast<la_int64_t>(r->position);
        else if (whence == SEEK_END)
            base = size;
        const la_int64_t target = base + offset;
        if (target < 0 || target > size)
            return ARCHIVE_FATAL;
        r->position = static_cast<std::uint64_t>(target);
        return target;
    }

    const ByteBuffer& bytes;
    std::uint64_t position = 0;
    struct archive* handle;
};

ZipArchive::ZipArchive(const ByteBuffer& bytes) : bytes_(bytes), reader_(std::make_unique<Reader>(bytes))
{
    ScopedUtf8Locale utf8;
    struct archive* a = reader_->handle;
    if (!a)
        throw ExtractError("Out of memory");
    // Only the seekable reader: it works from the central directory and so
    // refuses a cut archive instead of extracting what precedes the cut.
    if (archive_read_support_format_zip_seekable(a) != ARCHIVE_OK ||
        archive_read_set_format_option(a, "zip", "hdrcharset", "CP437") < ARCHIVE_OK)
        throw ExtractError(reader_error(a, "ZIP reader unavailable"));
    archive_read_set_callback_data(a, reader_.get());
    archive_read_set_read_callback(a, &Reader::read);
    archive_read_set_skip_callback(a, &Reader::skip);
    archive_read_set_seek_callback(a, &Reader::seek);
    if (archive_read_open1(a) != ARCHIVE_OK)
        throw ExtractError("Not a ZIP archive: " + reader_error(a, "unrecognized data"));
}

ZipArchive::~ZipArchive() = default;

void ZipArchive::close()
{
    reader_.reset();
}

void ZipArchive::extract_to(const std::string& destination)
{
    if (!reader_)
        throw ExtractError("The archive is closed");
    ScopedUtf8Locale utf8;
    struct archive* a = reader_->handle;
    const UniqueFd root = open_destination(destination);
    const mode_t umask_bits = process_umask();
    DiskWriter writer(root.get());
    std::vector<FolderFixup> folders;
    std::unordered_map<std::string, std::size_t> folder_index;
    unsigned long entry_number = 0;

    for (;;) {
        struct archive_entry* entry = nullptr;
        const int r = archive_read_next_header(a, &entry);
        if (r == ARCHIVE_EOF)
            break;
        ++entry_number;
        if (r != ARCHIVE_OK) {
            // A warning or failure concerns this entry; a name libarchive could
            // not convert is gone, so its place in the archive names it then.
            const char* known = r == ARCHIVE_FATAL || !entry ? nullptr : archive_entry_pathname(entry);
            const std::string which = known && *known ? "the entry '" + std::string(known) + "'"
                                                      : "entry " + std::to_string(entry_number) + " of the archive";
            throw ExtractError("Cannot read " + which + ": " + reader_error(a, "damaged entry header"));
        }

        const char* name = archive_entry_pathname_utf8(entry);
        if (!name)
            name = archive_entry_pathname(entry);
        if (!name)
            throw ExtractError("Cannot read the archive: an entry has no name");
        const std::vector<std::string> path = clean_entry_path(name);
        if (path.empty())
            continue;  // names the destination itself

        const auto perm = static_cast<mode_t>(archive_entry_perm(entry) & 0777);
        std::optional<timespec> mtime;
        if (archive_entry_mtime_is_set(entry))
            mtime = timespec{archive_entry_mtime(entry), archive_entry_mtime_nsec(entry)};

        switch (archive_entry_filetype(entry)) {
        case AE_IFDIR: {
            // Creatable and enterable by us until its content is in. A folder
            // made here takes the stored mode at the end, also one first made
            // for an entry listed before it.
            const bool ours = writer.make_folder(path, perm | S_IRWXU);
            FolderFixup fixup{path, mtime, std::nullopt};
            if (ours)
                fixup.mode = perm & ~umask_bits;
            if (!fixup.mtime && !fixup.mode)
                break;
            // Of a folder listed twice, the later entry wins.
            const auto [at, added] = folder_index.try_emplace(join_path(path), folders.size());
            if (added)
                folders.push_back(std::move(fixup));
            else
                folders[at->second] = std::move(fixup);
            break;
        }
        case AE_IFLNK: {
            const char* target = archive_entry_symlink_utf8(entry);
            if (!target)
                target = archive_entry_symlink(entry);
            const std::string link = target ? target : "";
            if (link_stays_inside(path, link)) {
                writer.make_symlink(path, link);
            } else {
                // A link leading out of the folder is kept as a note of where it pointed.
                UniqueFd fd = writer.create_file(path, 0666);
                write_all(fd.get(), link.data(), link.size(), 0, path);
                if (const int err = fd.close())
                    throw ExtractError("Cannot write '" + join_path(path) + "': " + std::strerror(err));
            }
            if (mtime)
                writer.set_mtime(path, *mtime);
            break;
        }
        case AE_IFREG: {
            UniqueFd fd = writer.create_file(path, perm);
            for (;;) {
                const void* block = nullptr;
                size_t size = 0;
                la_int64_t offset = 0;
                const int d = archive_read_data_block(a, &block, &size, &offset);
                if (d == ARCHIVE_EOF)
                    break;
                // A bad CRC comes as a mere warning once the data is out.
                if (d != ARCHIVE_OK)
                    throw ExtractError("Cannot extract '" + join_path(path) + "': " + reader_error(a, "damaged data"));
                write_all(fd.get(), static_cast<const char*>(block), size, static_cast<off_t>(offset), path);
            }
            if (mtime) {
                const timespec times[2] = {{0, UTIME_OMIT}, *mtime};
                if (::futimens(fd.get(), times) != 0)
                    throw ExtractError("Cannot set the time of '" + join_path(path) + "': " + std::strerror(errno));
            }
            if (const int err = fd.close())
                throw ExtractError("Cannot write '" + join_path(path) + "': " + std::strerror(err));
            break;
        }
        default:
            // Devices, FIFOs and sockets are never created.
            break;
        }
    }

    // Folder times and rights last: writing their content changed both.
    // Deepest first, so that no folder is shut before those inside it are done.
    std::stable_sort(folders.begin(), folders.end(), [](const FolderFixup& x, const FolderFixup& y) {
        return x.path.size() > y.path.size();
    });
    for (const FolderFixup& fixup : folders) {
        if (fixup.mtime)
            writer.set_mtime(fixup.path, *fixup.mtime);
        if (fixup.mode)
            writer.set_folder_mode(fixup.path, *fixup.mode);
    }
}

}  // namespace extract
