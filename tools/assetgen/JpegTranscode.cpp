// libjpeg's coefficient read and write, from memory to memory; its errors jump back here
// instead of ending the process.
#include "JpegTranscode.h"

#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE and size_t declared first
#include <cstdlib>
#include <jpeglib.h>

namespace assetgen {
namespace {

struct ErrorJump {
    jpeg_error_mgr manager; // first: libjpeg hands back a pointer to it
    std::jmp_buf jump;
};

[[noreturn]] void onError(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorJump*>(info->err)->jump, 1); }
void onMessage(j_common_ptr, int) {} // warnings: a file that can be read is good enough

} // namespace

std::vector<uint8_t> transcodeJpeg(const std::vector<uint8_t>& jpeg) {
    jpeg_decompress_struct in{};
    jpeg_compress_struct out{};
    ErrorJump inError{}, outError{};
    in.err = jpeg_std_error(&inError.manager);
    out.err = jpeg_std_error(&outError.manager);
    inError.manager.error_exit = outError.manager.error_exit = onError;
    inError.manager.emit_message = outError.manager.emit_message = onMessage;
    unsigned char* buffer = nullptr; // malloc'ed by jpeg_mem_dest
    unsigned long size = 0;
    std::vector<uint8_t> result;
    if (setjmp(inError.jump) || setjmp(outError.jump)) {
        jpeg_destroy_compress(&out);
        jpeg_destroy_decompress(&in);
        std::free(buffer);
        return {};
    }
    jpeg_create_decompress(&in);
    jpeg_create_compress(&out);
    jpeg_mem_src(&in, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
    jpeg_read_header(&in, TRUE);
    jvirt_barray_ptr* coefficients = jpeg_read_coefficients(&in);
    jpeg_copy_critical_parameters(&in, &out);
    out.optimize_coding = TRUE;
    jpeg_mem_dest(&out, &buffer, &size);
    jpeg_write_coefficients(&out, coefficients);
    jpeg_finish_compress(&out);
    jpeg_finish_decompress(&in);
    result.assign(buffer, buffer + size);
    jpeg_destroy_compress(&out);
    jpeg_destroy_decompress(&in);
    std::free(buffer);
    return result;
}

} // namespace assetgen
