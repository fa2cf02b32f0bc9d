// The readers on arbitrary text put in a real file: every file a user names
// is read through the stream buffer of files/input_file.hpp, which the
// in-memory targets never reach. Each input is written to a temporary file
// and read through its path, and the result must be the in-memory read's:
// the same status, line count and model. A DCF is then saved over that
// file, as a save over an existing DCF rewrites it with the seeks of the
// rewrite, and the file must hold what the in-memory rewrite gives.
//
// The first byte chooses the reader: 'p' the product information file, 'l'
// the product list, anything else a DCF of the shipped colour product; the
// rest of the input is the file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "camera/validation.hpp"
#include "files/dcf.hpp"
#include "files/dcf_format.hpp"
#include "files/product_info.hpp"
#include "model/capability_options.hpp"
#include "model/product_model.hpp"
#include "shell/product_list.hpp"
#include "shipped_product.hpp"

using namespace grabtune;

namespace {

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "the file read differs from the in-memory read: %s\n", what.c_str());
    std::abort();
}

// A folder of its own for the process's files, removed at exit.
const std::string& scratch_file() {
    static const std::string path = [] {
        char folder[] = "/tmp/grabtune-fuzz-XXXXXX";
        if (mkdtemp(folder) == nullptr) fail("no temporary folder");
        static const std::string made = folder;
        std::atexit([] {
            std::remove((made + "/input").c_str());
            rmdir(made.c_str());
        });
        return made + "/input";
    }();
    return path;
}

void write_file(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) fail("cannot write " + path);
}

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Everything a read can put into the model and the option table, as text.
std::string digest(const ProductModel& model) {
    std::ostringstream out;
    out << model.product_id << '|' << model.product_name << '|' << model.info_revision << '|' << model.info_comment
        << '|' << model.dcf_comment << '|' << model.dcf_date << '|' << description_has_errors << '\n';
    for (const Register& reg : model.registers) {
        out << reg.name << '|' << reg.information << '|' << reg.value << '|' << reg.default_value << '|'
            << reg.manually_altered << '|' << reg.width << '|' << reg.field_count << '|' << reg.fields.size();
        for (const RegisterField& field : reg.fields) out << '|' << field.value;
        out << '\n';
    }
    for (int i = 0; i < GENERAL_PARAMETER_COUNT; ++i) out << model.general_parameters[i].value << ' ';
    for (const CapabilityOption& option : capability_options) {
        out << option.value;
        if (option.list)
            for (std::uint32_t value : *option.list) out << ',' << value;
        out << ' ';
    }
    return out.str();
}

struct Read {
    Status status = 0;
    int lines = 0;
    std::string result;
};

template <typename Reader>
void compare(const std::string& text, Reader read) {
    std::istringstream stream(text);
    const Read in_memory = read(&stream);
    write_file(scratch_file(), text);
    const Read from_file = read(nullptr);
    if (in_memory.status != from_file.status)
        fail("status " + std::to_string(in_memory.status) + " in memory, " + std::to_string(from_file.status));
    if (in_memory.lines != from_file.lines) fail("line number");
    if (in_memory.result != from_file.result) fail("what was read");
}

void product_info(const std::string& text) {
    compare(text, [](std::istringstream* stream) {
        ProductModel model;
        create(model);
        line_number = 0;
        Read read;
        read.status = stream ? load_product_info(model, *stream) : load_product_info(model, scratch_file());
        read.lines = line_number;
        read.result = digest(model);
        return read;
    });
}

void product_list(const std::string& text) {
    compare(text, [](std::istringstream* stream) {
        ProductList list;
        line_number = 0;
        Read read;
        read.status = stream ? read_product_document(*stream, list) : read_product_document(scratch_file(), list);
        read.lines = line_number;
        for (const ProductEntry& entry : list.entries) read.result += entry.label + '|' + entry.file_name + '\n';
        read.result += list.too_many ? "too many" : "";
        return read;
    });
}

// The in-memory rewrite of `old` with the model, as the header dated `date`.
std::string rewritten(const std::string& old, const ProductModel& model, const std::string& date,
                      Status& status) {
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* file = open_memstream(&buffer, &size);
    DcfSink sink{file};
    std::istringstream stream(old);
    line_number = 0;
    status = rewrite_dcf(stream, sink, model, date);
    sink_flush(sink);
    std::fclose(file);
    std::string text(buffer, size);
    std::free(buffer);
    return text;
}

void dcf(const std::string& text) {
    ProductModel loaded = shipped_product();
    compare(text, [&loaded](std::istringstream* stream) {
        ProductModel model = shipped_product();
        description_has_errors = 0;
        line_number = 0;
        Read read;
        read.status = stream ? load_dcf(model, *stream, dcf_validation())
                             : load_dcf(model, scratch_file(), dcf_validation());
        read.lines = line_number;
        read.result = digest(model);
        loaded = model;
        return read;
    });
    // The save reads the old file again while it writes the new one.
    const std::string before = format_dcf_date(std::time(nullptr));
    line_number = 0;
    const Status saved = save_dcf(loaded, scratch_file());
    const std::string after = format_dcf_date(std::time(nullptr));
    Status in_memory = 0;
    const std::string early = rewritten(text, loaded, before, in_memory);
    if (is_error(saved) != is_error(in_memory)) fail("the save and the rewrite in memory disagree on failing");
    if (is_error(saved)) return;  // the old file then stays as it was
    const std::string file = read_file(scratch_file());
    if (file != early && file != rewritten(text, loaded, after, in_memory))
        fail("the save over the file wrote another text than the rewrite in memory");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] == 'p') product_info(text);
    else if (data[0] == 'l') product_list(text);
    else dcf(text);
    return 0;
}
