#pragma once
// qpdf's output written aside through the runtime's checked writes: a write, flush or close
// that fails (a full disk) raises the disk error naming the file and the system's reason, the
// file keeps what it held and the temporary goes. qpdf's own file output goes on past writes
// the system refused.
#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include <string>
#include <string_view>

#include "runtime/file_group.h"

namespace KestBMSMergePDF {

class AsideOutput : public Pipeline {
public:
    explicit AsideOutput(const std::string& path) : Pipeline("aside output", nullptr), file_(path, true) {}
    void write(unsigned char const* data, size_t len) override {
        file_.write(std::string_view(reinterpret_cast<const char*>(data), len));
    }
    void finish() override {}
    void commit() { file_.commit(); }

private:
    rt::AsideWriter file_;
};

// `pdf` written whole under `path` (a resolved path), or not at all.
inline void write_pdf_aside(QPDF& pdf, const std::string& path) {
    AsideOutput out(path);
    QPDFWriter writer(pdf);
    writer.setOutputPipeline(&out);
    writer.write();
    out.commit();
}

}  // namespace KestBMSMergePDF
