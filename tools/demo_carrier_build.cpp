#include "tools/demo_carrier_build.h"

#include <stdexcept>

#include "desk/core/client_index.h"
#include "engine/framework/core/rate_file_writer.h"
#include "runtime/paths.h"
#include "tools/demo_client_source.h"
#include "tools/demo_fund_source.h"
#include "tools/demo_product_source.h"
#include "tools/demo_rate_tables.h"
#include "tools/demo_rider_source.h"
#include "tools/table_text.h"

namespace demo {

namespace {

class TreeWriter {
public:
    explicit TreeWriter(const std::string& source_dir) : source_(source_dir) {}

    std::string source(const std::string& name) const { return rt::read_file(source_ + "/" + name); }
    std::string source_path(const std::string& name) const { return source_ + "/" + name; }
    const std::string& source_dir() const { return source_; }

    void put(const std::string& folder, const std::string& name, const std::string& bytes) {
        rt::mkdir_all(folder);
        const std::string path = folder + "/" + name;
        rt::replace_file(path, bytes);
        written_.push_back(path);
    }
    void note(const std::string& path) { written_.push_back(path); }
    std::vector<std::string> written() const { return written_; }

private:
    std::string source_;
    std::vector<std::string> written_;
};

void write_rates(TreeWriter& out, const std::string& rates) {
    out.put(rates, "Products.dat", products_file_from_source(out.source("products.ini"), out.source_path("products.ini")));
    out.put(rates, "Rider.dat", riders_file_from_source(out.source("riders.csv"), out.source_path("riders.csv")));
    out.put(rates, "ULProducts.ini", out.source("ul_products.ini"));
    for (const RateTable& t : build_rate_tables(out.source_dir()))
        out.put(rates, t.file_name, engine::rate_file_bytes(t.header, t.values));
}

void write_company(TreeWriter& out, const std::string& company) {
    out.put(company, "PremAl.Ali", funds_file_bytes(compile_funds(out.source("funds.ini"), out.source_path("funds.ini"))));
    for (const auto& [name, rates] : compile_fund_rates(out.source("fund_rates.csv"), out.source_path("fund_rates.csv")))
        out.put(company, name, engine::fund_rate_file_bytes(rates));
    out.put(company, "premalloc.ini", out.source("premalloc.ini"));
}

// The files in `folder`, each filed in the name index as the workbench files a saved client
// or agent, so that file k is node k.
void write_indexed(TreeWriter& out, const std::string& folder, const std::string& index_name,
                   const std::vector<SampleFile>& files) {
    rt::mkdir_all(folder);
    const desk::IndexedFiles index{folder + "/" + index_name,
                                   [&](rt::Integer n) { return folder + "/" + files.at(std::size_t(n - 1)).file_name; }};
    if (rt::file_exists(index.index_path)) rt::kill(index.index_path);
    for (std::size_t k = 0; k < files.size(); ++k) {
        const auto twice = [&] { return std::runtime_error(index_name + ": " + files[k].name + " is filed twice"); };
        const auto write = [&](rt::Integer n) {
            if (n != rt::Integer(k + 1)) throw twice();  // a name met before: its file stays as it is
            out.put(folder, files[k].file_name, files[k].bytes);
        };
        rt::Integer node = 0;
        if (desk::store_index_entry(index, files[k].name, 0, write, node) != desk::StoreOutcome::stored) throw twice();
    }
    out.note(index.index_path);
}

void write_people(TreeWriter& out, const std::string& company, const std::string& agents) {
    const SamplePeople people = compile_people(out.source("clients.ini"), out.source_path("clients.ini"));
    write_indexed(out, company, "Client.KEY", people.clients);
    write_indexed(out, agents, "Agent.KEY", people.agents);
}

}  // namespace

std::vector<std::string> compile_carrier(const std::string& source_dir, const std::string& prog_dir,
                                         const std::string& base_dir) {
    TreeWriter out(source_dir);
    out.put(prog_dir, "table.itf", tools::compile_table_text(out.source("table.txt")));
    write_rates(out, prog_dir + "/" + kRatesFolder);
    const std::string company = prog_dir + "/" + kCompanyFolder;
    write_company(out, company);
    write_people(out, company, base_dir + "/Agent");
    return out.written();
}

std::vector<std::string> compile_client_folder(const std::vector<std::string>& sources, const std::string& folder) {
    TreeWriter out(folder);
    std::vector<SampleFile> clients;
    for (const std::string& path : sources) {
        for (SampleFile& client : compile_people(rt::read_file(path), path).clients) {
            client.file_name = "Prop" + std::to_string(clients.size() + 1) + ".ACD";
            clients.push_back(std::move(client));
        }
    }
    write_indexed(out, folder, "Client.KEY", clients);
    return out.written();
}

}  // namespace demo
