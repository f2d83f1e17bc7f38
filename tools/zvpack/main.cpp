// zvpack: builds, lists, checks and unpacks saver archives.
#include <cstdio>
#include <exception>

#include <CLI/CLI.hpp>

#include "tools/zvpack/commands.h"

namespace {

// Exit code for a bad command line, kept apart from the 0 and 1 that the commands return.
constexpr int exitUsage = 2;

void AddBuild(CLI::App& app, BuildOptions& options) {
    CLI::App* build = app.add_subcommand("build", "Build a saver from a manifest: the player with its archive appended");
    build->add_option("manifest", options.manifest, "the saver's manifest (JSON)")->required();
    build->add_option("-o,--output", options.output, "the .scr file to write")->required();
    build->add_option("--player", options.player,
                      "the player executable to append to, or \"none\" for a stand-alone archive "
                      "(default: ZelvioSaver.scr beside zvpack)");
    // Left unset, options.seed stays empty, which BuildOptions reads as a random recipe.
    build->add_option("--seed", options.seed, "seed of the scrambling recipe (default: random)");
    // IsMember refuses other values at parse time, so the build command only ever sees scheme 0 or
    // 1 here and 0 or 2 below.
    build->add_option("--scramble", options.scrambleScheme, "scrambling scheme, 0 or 1")
        ->check(CLI::IsMember({0, 1}))
        ->default_val(1);
    build->add_option("--compress", options.compressScheme, "compression scheme, 0 or 2")
        ->check(CLI::IsMember({0, 2}))
        ->default_val(2);
}

CLI::App* AddArchiveCommand(CLI::App& app, const char* name, const char* description, std::string& archive) {
    CLI::App* command = app.add_subcommand(name, description);
    command->add_option("file", archive, "a saver (.scr) or a stand-alone archive")->required();
    return command;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app("zvpack: builds, lists, checks and unpacks saver archives", "zvpack");
    // Exactly one subcommand must be given; none or two is a parse error.
    app.require_subcommand(1);
    BuildOptions build;
    AddBuild(app, build);
    // One archive string serves all four archive commands, which works because only one subcommand
    // is parsed per run.
    std::string archive, folder;
    CLI::App* list = AddArchiveCommand(app, "list", "One line per index slot", archive);
    CLI::App* info = AddArchiveCommand(app, "info", "The saver's records and entries as JSON", archive);
    CLI::App* extract = AddArchiveCommand(app, "extract", "Write every movie, companion file and picture", archive);
    extract->add_option("-o,--output", folder, "the folder to write into")->required();
    CLI::App* verify = AddArchiveCommand(app, "verify", "Check the archive and decode every entry", archive);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // app.exit prints the help or the error; it returns 0 for --help, which stays 0, and
        // anything else becomes exitUsage.
        int code = app.exit(error);
        return code == 0 ? 0 : exitUsage;
    }

    try {
        if (app.got_subcommand("build")) return BuildCommand(build);
        if (list->parsed()) return ListCommand(archive);
        if (info->parsed()) return InfoCommand(archive);
        if (extract->parsed()) return ExtractCommand(archive, folder);
        if (verify->parsed()) return VerifyCommand(archive);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "zvpack: %s\n", error.what());
        return 1;
    }
    return exitUsage;
}
