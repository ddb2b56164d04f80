/*
 * Reads and writes the ZIP container of Office Open XML packages with libzip. ReadZipPackageFile
 * loads a file in chunks and hands the bytes to ReadZipPackage, which opens them as a read-only
 * archive over a buffer source and unpacks each file entry into a TPackagePart, checking the size
 * and count limits before each allocation. WriteZipPackage builds an archive in an in-memory
 * source, adds each part as a deflated entry that borrows the part's bytes, closes the archive and
 * then reads the finished bytes back out of that source. The unique_ptr deleters release the
 * libzip handles on each early return, so a failure path only has to set the error text.
 */
#include "export/ZipPackage.h"

#include <zip.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
#include <set>

namespace ostero::exporting {

namespace {

// zip_discard drops the archive without writing anything, so a read archive, or a written one
// abandoned before zip_close, leaves no output.
struct TZipCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct TFileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
struct TSourceFreer {
    void operator()(zip_source_t* source) const { zip_source_free(source); }
};
using TZip = std::unique_ptr<zip_t, TZipCloser>;
using TZipFile = std::unique_ptr<zip_file_t, TFileCloser>;
using TZipSource = std::unique_ptr<zip_source_t, TSourceFreer>;

std::string ZipErrorText(zip_error_t* error) {
    return zip_error_strerror(error);
}

} // namespace

bool ReadZipPackage(std::string_view bytes, std::vector<TPackagePart>& parts, std::string& error) {
    parts.clear();
    if (bytes.size() > kMaxPackageFileSize) {
        // kMaxPackageFileSize >> 20 turns the byte limit into megabytes, giving "64 MB".
        error = "the file is larger than " + std::to_string(kMaxPackageFileSize >> 20) + " MB";
        return false;
    }
    zip_error_t zipError;
    zip_error_init(&zipError);
    // The buffer only lends the bytes: the archive never writes to a read-only source.
    TZipSource source(zip_source_buffer_create(bytes.data(), bytes.size(), 0, &zipError));
    if (!source) {
        error = ZipErrorText(&zipError);
        zip_error_fini(&zipError);
        return false;
    }
    // ZIP_CHECKCONS makes the open fail on an archive whose central directory does not agree with
    // its entries. On failure `source` is still ours and its deleter frees it.
    TZip archive(zip_open_from_source(source.get(), ZIP_RDONLY | ZIP_CHECKCONS, &zipError));
    if (!archive) {
        error = "not a ZIP archive (" + ZipErrorText(&zipError) + ")";
        zip_error_fini(&zipError);
        return false;
    }
    source.release(); // the archive owns it now
    zip_error_fini(&zipError);

    // A negative count is the library's failure value and is refused along with an archive that
    // has too many entries.
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    if (count < 0 || static_cast<std::size_t>(count) > kMaxPackageParts) {
        error = "the archive holds more than " + std::to_string(kMaxPackageParts) + " entries";
        return false;
    }
    std::size_t total = 0;
    for (zip_uint64_t index = 0; index < static_cast<zip_uint64_t>(count); ++index) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        // Both the name and the size must be known, because the size decides the buffer and the
        // limits below.
        if (zip_stat_index(archive.get(), index, 0, &stat) != 0 ||
            (stat.valid & (ZIP_STAT_NAME | ZIP_STAT_SIZE)) != (ZIP_STAT_NAME | ZIP_STAT_SIZE)) {
            error = "entry " + std::to_string(index) + " cannot be read";
            return false;
        }
        const std::string name = stat.name;
        // Folder entries are skipped and do not count toward `total`.
        if (!name.empty() && name.back() == '/')
            continue; // a folder
        // Comparing against the limit minus `total` cannot overflow. With 250 MB already read, a
        // 10 MB part fails because 10 > 256 - 250.
        if (stat.size > kMaxPackagePartSize || stat.size > kMaxPackageTotalSize - total) {
            error = "the part '" + name + "' is too large";
            return false;
        }
        TZipFile file(zip_fopen_index(archive.get(), index, 0));
        if (!file) {
            error = "the part '" + name + "' cannot be unpacked (" +
                    ZipErrorText(zip_get_error(archive.get())) + ")";
            return false;
        }
        // The buffer is sized from the announced size, which the check above bounds to 64 MB.
        TPackagePart part{name, std::string(static_cast<std::size_t>(stat.size), '\0')};
        // One byte more than announced shows an entry whose header lies about its size; the
        // library checks the data against its checksum when the end is reached.
        std::size_t got = 0;
        char probe = 0;
        while (got < part.Bytes.size()) {
            const zip_int64_t n =
                zip_fread(file.get(), part.Bytes.data() + got, part.Bytes.size() - got);
            if (n <= 0)
                break;
            got += static_cast<std::size_t>(n);
        }
        // `more` is 0 only when the entry ends exactly at the announced size. A short read sets it
        // to -1, and a further byte makes it 1; both count as damage.
        const zip_int64_t more = got == part.Bytes.size() ? zip_fread(file.get(), &probe, 1) : -1;
        if (got != part.Bytes.size() || more != 0) {
            error = "the part '" + name + "' is damaged";
            return false;
        }
        // `total` grows only by parts that passed the check, so it never exceeds
        // kMaxPackageTotalSize.
        total += part.Bytes.size();
        parts.push_back(std::move(part));
    }
    return true;
}

bool ReadZipPackageFile(const std::string& path, std::vector<TPackagePart>& parts,
                        std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = std::strerror(errno);
        return false;
    }
    // Read in pieces up to the limit instead of trusting a size asked for beforehand.
    std::string bytes;
    char buffer[65536];
    while (in) {
        in.read(buffer, sizeof buffer);
        bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
        // The limit is checked after each 64 KiB chunk, so at most one chunk beyond it is ever
        // held.
        if (bytes.size() > kMaxPackageFileSize) {
            error = "the file is larger than " + std::to_string(kMaxPackageFileSize >> 20) + " MB";
            return false;
        }
    }
    if (in.bad()) {
        error = "the file cannot be read";
        return false;
    }
    return ReadZipPackage(bytes, parts, error);
}

bool WriteZipPackage(const std::vector<TPackagePart>& parts, const TZipWriteOptions& options,
                     std::string& archiveBytes, std::string& error) {
    zip_error_t zipError;
    zip_error_init(&zipError);
    // A buffer source with no data grows as the archive writes into it.
    TZipSource target(zip_source_buffer_create(nullptr, 0, 0, &zipError));
    if (!target) {
        error = ZipErrorText(&zipError);
        zip_error_fini(&zipError);
        return false;
    }
    TZip archive(zip_open_from_source(target.get(), ZIP_CREATE | ZIP_TRUNCATE, &zipError));
    zip_error_fini(&zipError);
    if (!archive) {
        error = "cannot make a ZIP archive";
        return false;
    }
    // The archive takes over a reference; ours stays, to read the result after closing.
    zip_source_keep(target.get());
    // A fixed time stamp gives the same archive bytes for the same parts.
    const std::time_t time = options.Time != 0 ? options.Time : std::time(nullptr);
    const auto fail = [&](const std::string& what) {
        error = what + " (" + ZipErrorText(zip_get_error(archive.get())) + ")";
        return false;
    };
    // The views point at names in `parts`, which outlives the loop.
    std::set<std::string_view> names;
    for (const TPackagePart& part : parts) {
        if (!names.insert(part.Name).second) {
            error = "two parts are named '" + part.Name + "'";
            return false;
        }
        // The part's bytes stay where they are until the archive is closed.
        zip_source_t* data =
            zip_source_buffer(archive.get(), part.Bytes.data(), part.Bytes.size(), 0);
        if (data == nullptr)
            return fail("cannot add '" + part.Name + "'");
        const zip_int64_t index =
            zip_file_add(archive.get(), part.Name.c_str(), data, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // When zip_file_add fails, the archive has not taken the source, so it is freed here.
            zip_source_free(data);
            return fail("cannot add '" + part.Name + "'");
        }
        const auto at = static_cast<zip_uint64_t>(index);
        if (zip_set_file_compression(archive.get(), at, ZIP_CM_DEFLATE,
                                     static_cast<zip_uint32_t>(options.Level)) != 0 ||
            zip_file_set_mtime(archive.get(), at, time, 0) != 0)
            return fail("cannot set up '" + part.Name + "'");
    }
    if (zip_close(archive.get()) != 0)
        return fail("cannot write the archive");
    (void)archive.release(); // closed and freed by zip_close

    // Seeking to the end lets zip_source_tell report the archive size.
    if (zip_source_open(target.get()) != 0 || zip_source_seek(target.get(), 0, SEEK_END) != 0) {
        error = "cannot read the archive back";
        return false;
    }
    const zip_int64_t size = zip_source_tell(target.get());
    // A negative size leaves the buffer empty and marks the read as failed.
    archiveBytes.assign(size > 0 ? static_cast<std::size_t>(size) : 0, '\0');
    bool read = size >= 0 && zip_source_seek(target.get(), 0, SEEK_SET) == 0;
    for (std::size_t got = 0; read && got < archiveBytes.size();) {
        const zip_int64_t n =
            zip_source_read(target.get(), archiveBytes.data() + got, archiveBytes.size() - got);
        // A read that returns 0 or less stops the loop, and the buffer counts as unfilled.
        read = n > 0;
        if (read)
            got += static_cast<std::size_t>(n);
    }
    zip_source_close(target.get());
    if (!read) {
        error = "cannot read the archive back";
        return false;
    }
    return true;
}

} // namespace ostero::exporting
