#pragma once
// Documents that this suite's PDF writer made, joined page after page into one, as the PDF
// library joins any documents but without reading them object by object: a batch joins some
// hundreds of them, and the library takes most of the batch's time to do it. The joined
// document holds the pages and what they use, and neither outline nor document information,
// as the library's join does.
#include <string>
#include <vector>

namespace plat {

// The pages of `inputs` in order, in a document written to `output` (a resolved path) aside
// and renamed into place. False, with nothing written, when an input is not a whole document
// of this writer's (made by another program, or damaged): the caller joins them another way.
// A write that fails raises the disk error naming `output`, which keeps what it held.
bool join_own_pdfs(const std::vector<std::string>& inputs, const std::string& output);

}  // namespace plat
