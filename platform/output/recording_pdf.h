#pragma once
// For tests: a PDF document that records the operations asked of it, one line
// each ("moveto 10 700"), instead of drawing them.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/output/pdf_document.h"

namespace plat {

class RecordingPdf : public PdfDocument {
public:
    std::vector<std::string> calls;
    std::vector<std::string> fonts;
    // Width of a text at a size; a half em per character unless a test says otherwise.
    std::function<double(std::string_view, double)> width = [](std::string_view t, double size) {
        return static_cast<double>(t.size()) * size * 0.5;
    };
    double cap_height = 0.718;
    double image_width = 100, image_height = 50;
    int next_image = 0;
    int fail_open_image = -1;  // the open (counted from 0) that fails

    static std::string num(double v) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%g", v);
        return buf;
    }
    void log(std::string s) { calls.push_back(std::move(s)); }
    // The recorded lines that start with `prefix`.
    std::vector<std::string> with(std::string_view prefix) const {
        std::vector<std::string> out;
        for (const std::string& c : calls)
            if (c.rfind(prefix, 0) == 0) out.push_back(c);
        return out;
    }

    int open_file(std::string_view f) override { log("open_file " + std::string(f)); return 1; }
    void set_info(std::string_view k, std::string_view v) override { log("set_info " + std::string(k) + "=" + std::string(v)); }
    void begin_page(double w, double h) override { log("begin_page " + num(w) + " " + num(h)); }
    void end_page() override { log("end_page"); }
    void close() override { log("close"); }
    int findfont(std::string_view name, std::string_view enc, int embed) override {
        log("findfont " + std::string(name) + " " + std::string(enc) + " " + num(embed));
        for (std::size_t i = 0; i < fonts.size(); ++i)
            if (fonts[i] == name) return static_cast<int>(i);
        fonts.emplace_back(name);
        return static_cast<int>(fonts.size() - 1);
    }
    void setfont(int font, double size) override { log("setfont " + num(font) + " " + num(size)); }
    double stringwidth(std::string_view t, int, double size) const override { return width(t, size); }
    double get_value(std::string_view key, double) const override {
        if (key == "capheight") return cap_height;
        if (key == "imagewidth") return image_width;
        if (key == "imageheight") return image_height;
        return 0;
    }
    void set_parameter(std::string_view k, std::string_view v) override { log("set_parameter " + std::string(k) + " " + std::string(v)); }
    void set_text_pos(double x, double y) override { log("set_text_pos " + num(x) + " " + num(y)); }
    void show(std::string_view t) override { log("show " + std::string(t)); }
    void show_xy(std::string_view t, double x, double y) override { log("show_xy " + std::string(t) + " " + num(x) + " " + num(y)); }
    void setlinewidth(double w) override { log("setlinewidth " + num(w)); }
    void moveto(double x, double y) override { log("moveto " + num(x) + " " + num(y)); }
    void lineto(double x, double y) override { log("lineto " + num(x) + " " + num(y)); }
    void arc(double x, double y, double r, double a, double b) override {
        log("arc " + num(x) + " " + num(y) + " " + num(r) + " " + num(a) + " " + num(b));
    }
    void closepath() override { log("closepath"); }
    void stroke() override { log("stroke"); }
    void fill() override { log("fill"); }
    void fill_stroke() override { log("fill_stroke"); }
    void closepath_stroke() override { log("closepath_stroke"); }
    void closepath_fill_stroke() override { log("closepath_fill_stroke"); }
    void endpath() override { log("endpath"); }
    void clip() override { log("clip"); }
    void setrgbcolor(double r, double g, double b) override { log("setrgbcolor " + num(r) + " " + num(g) + " " + num(b)); }
    void setcolor(std::string_view f, std::string_view cs, double c1, double c2, double c3, double c4) override {
        log("setcolor " + std::string(f) + " " + std::string(cs) + " " + num(c1) + " " + num(c2) + " " + num(c3) + " " + num(c4));
    }
    void save() override { log("save"); }
    void restore() override { log("restore"); }
    void translate(double x, double y) override { log("translate " + num(x) + " " + num(y)); }
    void rotate(double d) override { log("rotate " + num(d)); }
    void scale(double sx, double sy) override { log("scale " + num(sx) + " " + num(sy)); }
    int open_image_file(std::string_view type, std::string_view f, std::string_view, int) override {
        log("open_image_file " + std::string(type) + " " + std::string(f));
        if (next_image == fail_open_image) {
            ++next_image;
            return -1;
        }
        return next_image++;
    }
    void place_image(int i, double x, double y, double s) override {
        log("place_image " + num(i) + " " + num(x) + " " + num(y) + " " + num(s));
    }
    void close_image(int i) override { log("close_image " + num(i)); }
    int add_bookmark(std::string_view t, int parent, int open) override {
        log("add_bookmark " + std::string(t) + " " + num(parent) + " " + num(open));
        return static_cast<int>(with("add_bookmark").size());
    }
};

}  // namespace plat
