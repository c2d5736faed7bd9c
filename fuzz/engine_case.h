#pragma once
// A fresh engine for each input: every module reset, the case arrays allocated, and the
// program, user and rates folders inside the scratch folder.
namespace fuzz {

void fresh_engine();

}  // namespace fuzz
