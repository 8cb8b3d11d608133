// Writes the starting corpora: usage  fuzz_make_seeds <folder>
// Each target's seeds go to <folder>/<target>/, one file each. The archives
// are the kinds of input the extractor's tests use, hostile ones foremost;
// the fuzzer grows the rest from them.
#include "tests/support/zip_builder.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace test_support;

namespace {

// One corpus file. The name becomes the file name inside the target's folder, so it must be unique
// within its list, or the later seed overwrites the earlier one. The bytes may hold zeros, since
// they are written by length.
struct Seed {
    std::string name;
    std::string bytes;
};

// Takes the entry by value and returns the changed copy, as do the four helpers below, so calls
// nest: described(deflated(file_entry(...))) sets both flags on one entry.
ZipEntry deflated(ZipEntry e)
{
    e.deflate = true;
    return e;
}

ZipEntry described(ZipEntry e)
{
    e.data_descriptor = true;
    return e;
}

ZipEntry utf8(ZipEntry e)
{
    e.utf8 = true;
    return e;
}

ZipEntry with_extra(ZipEntry e, const std::string& extra)
{
    // Appends rather than assigns, so nested calls can stack several extra fields on one entry.
    e.extra += extra;
    return e;
}

ZipEntry with_method(ZipEntry e, std::uint16_t method)
{
    e.method_override = method;
    return e;
}

std::vector<Seed> archives()
{
    std::vector<Seed> s;
    // Entries are passed on in the order listed, which matters wherever a later entry meets an
    // earlier one, as with a file whose path runs through a link.
    const auto add = [&](std::string name, const std::vector<ZipEntry>& entries, const ZipOptions& o = {}) {
        s.push_back({std::move(name), build_zip(entries, o)});
    };
    add("plain", {folder_entry("repo-master/"), file_entry("repo-master/README.md", "hello\n"),
                  deflated(file_entry("repo-master/src/main.c", "int main(void) { return 0; }\n"))});
    add("empty", {});
    add("climbing-names", {file_entry("../x", "a"), file_entry("a/../../b", "b"), file_entry("./c/./d", "c"),
                           file_entry("..", "e"), folder_entry("../../")});
    add("absolute-names", {file_entry("/abs", "a"), file_entry("//etc/x", "b"), file_entry("C:/win", "c"),
                           file_entry("C:rel", "d"), file_entry("c:\\back\\slash", "e")});
    // Relative targets count from the link's own folder: a/up to ".." and a/b/up2 to "../.." both
    // end at the root of the tree, while "../outside" from the root leaves it.
    add("links", {file_entry("f", "x"), link_entry("in", "f"), link_entry("a/up", ".."), link_entry("a/b/up2", "../.."),
                  link_entry("out", "../outside"), link_entry("abs", "/etc/passwd"), link_entry("dot", "."),
                  link_entry("empty", "")});
    // Judged by text alone, a/up/../outside shortens to a/outside and looks harmless. Followed on
    // disk, a/up leads to the root, its ".." to the parent of the root, and the target lies
    // outside.
    add("link-chain-escape", {link_entry("a/up", ".."), link_entry("esc", "a/up/../outside")});
    add("write-through-link", {link_entry("l", "../outside"), file_entry("l/keep", "evil"), folder_entry("l/sub/")});
    add("link-to-folder-then-below",
        {folder_entry("sub/"), link_entry("l", "sub"), file_entry("l/x", "x"), folder_entry("l/deeper/")});
    add("link-loop", {link_entry("a", "b"), link_entry("b", "a"), file_entry("a/x", "x")});
    // The same name changes kind again and again: f is a file, a link, a file and then a folder,
    // and d goes from folder to file and back with another mode. The order of entries is the whole
    // point of the seed.
    add("replace", {file_entry("f", "one"), link_entry("f", "target"), file_entry("f", "two"), folder_entry("f/"),
                    folder_entry("d/", 040700), file_entry("d", "1"), folder_entry("d/", 040755)});
    // Covers a folder its owner can't write to (0500) that still has to receive a file, nested
    // folders with no permission bits, a set-user-ID file, a mode of zero, and the type bits of a
    // FIFO (010000) and a character device (020000).
    add("modes", {folder_entry("ro/", 040500), file_entry("ro/f", "x"), folder_entry("a/", 040000),
                  folder_entry("a/b/", 040000), file_entry("a/b/f", "x", 0100000), file_entry("x", "x", 0104755),
                  file_entry("dos", "x", 0), file_entry("fifo", "", 010644), file_entry("dev", "", 020644)});
    // The entry d/f follows its folder because creating a file changes the folder's own
    // modification time. The last stamp has all 32 bits set: one second before 1970 if read as
    // signed, a date in 2106 if unsigned.
    add("times", {with_extra(file_entry("f", "x"), unix_time_extra(1700000000)),
                  with_extra(folder_entry("d/"), unix_time_extra(0)), file_entry("d/f", "x"),
                  with_extra(link_entry("l", "f"), unix_time_extra(0xffffffffu))});
    // MS-DOS times around the clock changes of 2022 in central Europe, the
    // zone the archive target runs in.
    const auto dos = [](ZipEntry e, int month, int day, int hour) {
        // The year is stored as an offset from 1980, so 42 is 2022. For 30 October this gives 42 *
        // 512 + 10 * 32 + 30 = 21854.
        e.dos_date = static_cast<std::uint16_t>((42 << 9) | (month << 5) | day);
        // Hour and minute 30, with the seconds in the low five bits left at zero. Hour 2 gives 2 *
        // 2048 + 30 * 32 = 5056, that is 02:30.
        e.dos_time = static_cast<std::uint16_t>((hour << 11) | (30 << 5));
        return e;
    };
    // Local time 02:30 occurs twice on 30 October and not at all on 27 March. The other two are
    // ordinary times for comparison, one in each case under summer time.
    add("clock-changes", {dos(file_entry("back", "x"), 10, 30, 2), dos(file_entry("forward", "x"), 3, 27, 2),
                          dos(file_entry("before", "x"), 10, 29, 2), dos(file_entry("summer", "x"), 7, 1, 12)});
    // Names in raw code page bytes, without the UTF-8 flag. The first literal has to be split: a
    // hex escape takes in all hex digits that follow, so "\x81ber" would be read as the escape
    // \x81be.
    add("cp437", {file_entry("\x81"
                             "ber.txt",
                             "x"),
                  file_entry("caf\x82"
                             ".txt",
                             "x"),
                  file_entry("\xc9\xcd\xbb", "x"),
                  file_entry("d\x84"
                             "r/f",
                             "x"),
                  file_entry("\xff\xfe", "x")});
    // The flag promises UTF-8, but the last name holds 0xff, a byte that can't occur in valid
    // UTF-8.
    add("utf8", {utf8(file_entry("\xc3\xbc"
                                 "ber.txt",
                                 "x")),
                 utf8(file_entry("\xe6\x97\xa5/\xe6\x96\x87.txt", "x")),
                 utf8(file_entry("bad\xff"
                                 "name",
                                 "x"))});
    // The header name is harmless and the extra field carries the dangerous path, so a check of
    // the header name alone would miss it.
    add("unicode-path", {with_extra(file_entry("plain.txt", "x"), unicode_path_extra("plain.txt", "../../escape.txt")),
                         with_extra(file_entry("other", "x"), unicode_path_extra("other", "/abs"))});
    add("data-descriptors", {described(deflated(file_entry("a.txt", "hello hello hello"))),
                             described(file_entry("b.txt", "stored")), described(file_entry("c", ""))});
    ZipOptions zip64;
    zip64.zip64 = true;
    add("zip64",
        {folder_entry("repo/"), file_entry("repo/small.txt", "small\n"),
         described(deflated(file_entry("repo/d.txt", std::string(3000, 'z'))))},
        zip64);
    ZipOptions prefixed;
    prefixed.prefix = "#!/bin/sh\nexit 0\n";
    add("prefix", {file_entry("a", "a"), link_entry("l", "a")}, prefixed);
    // Copied from the options above, so both seeds share the same prefix text and differ in
    // whether offsets count it.
    ZipOptions prefix_counted = prefixed;
    prefix_counted.offsets_include_prefix = true;
    add("prefix-counted", {file_entry("a", "a"), deflated(file_entry("b", "bbbb"))}, prefix_counted);
    ZipOptions reversed;
    reversed.reverse_central_directory = true;
    add("reversed", {folder_entry("d/"), file_entry("d/f", "x"), link_entry("d/l", "f")}, reversed);
    ZipOptions no_end;
    no_end.omit_end = true;
    add("no-end", {file_entry("a", "a")}, no_end);
    ZipEntry bad_crc = file_entry("crc.txt", "hello");
    bad_crc.bad_crc = true;
    ZipEntry encrypted = file_entry("secret", std::string(24, 'z'));
    encrypted.encrypted_flag = true;
    // A good entry comes first so that the input isn't refused for every entry alike. Method 8 is
    // deflate, but the data starts with 0xff, whose low bits select the reserved block type, so it
    // can't be decoded.
    add("damaged", {file_entry("good", "x"), bad_crc, with_method(file_entry("bad.bin", "\xff\xff\xff\xff junk"), 8),
                    encrypted, with_method(file_entry("aes", "xxxx"), 99), with_method(file_entry("odd", "x"), 77)});
    // The first name has a component of 300 bytes, above the usual limit of 255 for one file name.
    // The second is 401 bytes long in total, but each component is only 200.
    add("long-name", {file_entry("repo/" + std::string(300, 'n'), "x"),
                      file_entry(std::string(200, 'a') + "/" + std::string(200, 'b'), "y")});

    // Enough files for the extractor to use several threads: plain, and with
    // the kinds of entry that make it fall back to one.
    std::vector<ZipEntry> many{folder_entry("tree/")};
    // Spreads 70 files evenly over d0 to d4, 14 in each. File f1 lands in d1, since 1 % 5 is 1, so
    // the link to-f1 added below has a real target.
    for (int i = 0; i < 70; ++i)
        many.push_back(file_entry("tree/d" + std::to_string(i % 5) + "/f" + std::to_string(i), std::to_string(i)));
    many.push_back(link_entry("tree/d1/to-f1", "f1"));
    // From tree/d2, two steps up reach the root and the third leaves it.
    many.push_back(link_entry("tree/d2/out", "../../.."));
    add("many-files", many);
    // Works on a copy, because the unchanged list is used once more for the zip64 seed below.
    std::vector<ZipEntry> many_odd = many;
    many_odd.push_back(file_entry("tree/d0/f0", "again"));
    // The name tree/d3 is already a folder with files in it, such as f3 and f8, when this link
    // arrives.
    many_odd.push_back(link_entry("tree/d3", "d0"));
    many_odd.push_back(deflated(file_entry("tree/big", std::string(300 << 10, 'b'))));
    add("many-files-mixed", many_odd);
    add("many-files-zip64", many, zip64);

    // Lists of entries that fuzz_zip_archive builds into archives itself.
    const auto described = [&](std::string name, std::string text) { s.push_back({std::move(name), "%zip" + text}); };
    // From here on, described means the lambda and hides the function of that name, so archive
    // seeds needing a data descriptor must stay above. Text before the first newline directly
    // follows "%zip": "zPr" gives a first line of "%zipzPr", while a leading newline leaves it
    // bare.
    described("list-plain", "\nd755 repo/\nf644 repo/README.md\thello\nfD repo/src/main.c\tint main;\n"
                            "l repo/link\tREADME.md\nl repo/src/up\t../..\n");
    described("list-hostile", "\nf ../x\tx\nf /abs\ta\nf C:/w\tw\nl out\t../outside\nl abs\t/etc\n"
                              "l a/up\t..\nl esc\ta/up/../outside\nf esc/keep\tevil\nl l\tsub\nf l/x\tx\n");
    described("list-modes", "\nd500 ro/\nf ro/f\tx\nd0 a/\nd0 a/b/\nf0 a/b/f\tx\nf4755 suid\tx\n"
                            "x010644 fifo\nx0 dos\tx\nx0 dosdir/\n");
    described("list-flags", "zPr\nfDS a\taaaa\nfS b\tb\nfU \xc3\xbc\tu\nfT t\tt\nfN n\tx\t../../n\n"
                            "fC crc\tc\nfE enc\te\nfM aes\tm\nf \x81\tcp437\n");
    described("list-threads", "\nd tree/\n70*f tree/d{}/f\tdata\n10*fD tree/z{}\tzzzzzzzzzzzzzzzz\n"
                              "l tree/d1/l\tf\nl tree/d2/out\t../../..\n");
    // The last two lines reuse names of the pattern in the repeated line, once as a file and once
    // as a folder.
    described("list-threads-conflict", "\n70*f tree/f{}\tone\nf tree/f3\ttwo\nd tree/f5/\n");
    // The same tree by each strategy, whatever the fuzzing machine's cores.
    for (const char* how : {"1", "s", "w", "ps", "Pw"})
        described(std::string("list-strategy-") + how, std::string(how) +
                                                           "\nd tree/\n40*fD tree/d{}/f\tdata\nfS tree/s\tsized after\n"
                                                           "l tree/d1/l\tf\nf tree/over\tover\n");
    return s;
}

std::vector<Seed> lists()
{
    return {
        {"typical",
         R"([{"id":1,"name":"alpha","owner":{"login":"tolvarik"},"fork":false,"description":"first","topics":[]},)"
         R"({"name":"zeta","description":"last letter"}])"},
        {"absent", R"([{"description":"no name"},{"name":null,"description":null},{"name":"bare"}])"},
        {"other-kinds", R"([{"name":42,"description":["a",true]},{"name":{"k":null},"description":false},3,"s",null])"},
        {"hostile-names", R"([{"name":"x/../y?z#w"},{"name":"."},{"name":".."},{"name":""},{"name":"a b%20"},)"
                          R"({"name":"\u002e\u002e"},{"name":"r\u00e9po"},{"name":"\ud83d\ude00"},{"name":"~"}])"},
        {"markup", R"([{"name":"<b>bold</b>","description":"<a href='x'>link</a> &amp;"}])"},
        {"numbers", R"([{"name":1e400,"description":-0},{"name":18446744073709551616,"description":1.5e-320}])"},
        {"error-object", R"({"message":"API rate limit exceeded","documentation_url":"https://x"})"},
        {"scalar", R"("")"},
        {"deep-at-limit", std::string(256, '[') + std::string(256, ']')},
        {"deep-past-limit", std::string(300, '[') + "1" + std::string(300, ']')},
        {"deep-in-record", R"([{"name":)" + std::string(255, '[') + std::string(255, ']') + "}]"},
        {"bad", R"([{"name":"x",}])"},
    };
}

// The white space includes multi-byte characters such as U+00A0, U+2029 and U+3000, which a
// byte-wise test misses. "eleven" is 11 characters long, one short of "enter github". The last
// seed ends in an encoded surrogate, which UTF-8 forbids.
std::vector<Seed> addresses()
{
    return {
        {"prompt", "Enter GitHub repository URL..."},
        {"prompt-upper", "  ENTER GITHUB REPOSITORY URL..."},
        {"plain", "https://github.com/a/b"},
        {"white-space", " \t\xc2\xa0https://github.com/A/B \n\xe2\x80\xa9"},
        {"only-white-space", "\n\xc2\xa0\r\xe2\x80\x83\xe3\x80\x80\xe1\xa0\x8e"},
        {"eleven", "enter githu"},
        {"later", "x enter github"},
        {"invalid-utf8", "\xff\xfe\xed\xa0\x80"},
    };
}

// In "dot-git", cutting only the ending leaves a.g.gitit, while deleting each ".git" would leave
// a.git, so the two ways can be told apart. "query" and "later" hold a second github.com that can
// be mistaken for the first.
std::vector<Seed> repo_names()
{
    return {
        {"plain", "https://github.com/owner/repo"},
        {"deeper", "https://github.com/owner/repo/tree/main"},
        {"dot-git", "https://github.com/owner/a.g.gitit.git"},
        {"query", "https://github.com/owner?next=github.com/x/y"},
        {"later", "see github.com?tab then github.com/a/b"},
        {"empty-owner", "https://github.com//repo"},
        {"ssh", "git@github.com:owner/repo.git"},
        {"only-git", "https://github.com/owner/.git"},
    };
}

// "quoted" hides a comma, a semicolon and rel=next inside a title, so plain splitting would pick
// page 1 although the real next link is page 2. "two-headers" joins two header values with a
// newline and puts two relations in one REL. "last-page" has no next link.
std::vector<Seed> link_headers()
{
    return {
        {"github", "<https://api.github.com/user/1/repos?page=2>; rel=\"next\", "
                   "<https://api.github.com/user/1/repos?page=4>; rel=\"last\""},
        {"last-page", "<https://api.github.com/user/1/repos?page=1>; rel=\"first\", "
                      "<https://api.github.com/user/1/repos?page=3>; rel=\"prev\""},
        {"two-headers", "<https://a/1>; rel=prev\n</relative?page=2>; REL=\"last next\""},
        {"quoted", "<https://a/1>; title=\"a, b; rel=next\", <https://a/2>; title=\"x\\\"y\"; rel=\"next\""},
        {"bare-parameter", "<https://a/2>; crossorigin; rel=next"},
        {"broken", "<https://a/2; rel=\"next"},
    };
}

// "slashes" repeats the key in a nested object, so a search by text could return the parent's
// branch. In "escaped", the JSON escape \/ decodes to a slash, while %20 is ordinary text to a
// JSON parser.
std::vector<Seed> repository_records()
{
    return {
        {"main", R"({"id":1,"name":"r","full_name":"o/r","default_branch":"main","owner":{"login":"o"}})"},
        {"slashes", R"({"default_branch":"release/2.x","parent":{"default_branch":"master"}})"},
        {"null", R"({"default_branch":null})"},
        {"absent", R"({"name":"r"})"},
        {"twice", R"({"default_branch":"a","default_branch":"b"})"},
        {"hostile", R"({"default_branch":"../../.ssh"})"},
        {"escaped", R"({"default_branch":"für\/x%20y"})"},
        {"array", R"([{"default_branch":"main"}])"},
    };
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const fs::path out = argv[1];
    // Each row pairs a folder name with its seeds. All lists are built before the first file is
    // written.
    const std::pair<const char*, std::vector<Seed>> sets[] = {
        {"fuzz_zip_archive", archives()}, {"fuzz_project_list", lists()},       {"fuzz_address_check", addresses()},
        {"fuzz_repo_name", repo_names()}, {"fuzz_link_header", link_headers()},
        {"fuzz_repository_record", repository_records()},
    };
    std::size_t written = 0;
    for (const auto& [target, seeds] : sets) {
        fs::create_directories(out / target);
        for (const Seed& seed : seeds) {
            // Binary mode keeps newline bytes as they are. Truncation lets a second run replace
            // its own seeds, while other files in the folder stay.
            std::ofstream file(out / target / seed.name, std::ios::binary | std::ios::trunc);
            file.write(seed.bytes.data(), static_cast<std::streamsize>(seed.bytes.size()));
            // A failed open shows up here too, as writing to a failed stream leaves it failed. The
            // run stops at the first such seed and keeps the files already written.
            if (!file) {
                std::fprintf(stderr, "cannot write %s\n", (out / target / seed.name).c_str());
                return 1;
            }
            ++written;
        }
    }
    std::printf("%zu seeds in %s\n", written, out.c_str());
    return 0;
}
