// rubo-sounds: builds the app's sound clips from the text sources beside it.
//
//   rubo-sounds --effects effects.txt --music music.txt --speech speech.txt[,more.txt...]
//               --espeak /usr/bin/espeak-ng --out DIR
//
// Effects and music are synthesized here; speech is spoken by espeak-ng's Arabic voice,
// several lines at once, and DIR/speech_index.txt lists each spoken clip with its text
// (NAME|TEXT). Every clip lands in DIR as NAME.wav; DIR/sounds.stamp is written
// last, so a failed run leaves no stamp behind.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "content/sounds/effect_synth.h"
#include "platform/engine/audio/audio_clip.h"

// POSIX leaves this declaration to the program; Speech passes it to posix_spawn so that espeak-ng
// inherits this process's environment.
extern char** environ;

namespace fs = std::filesystem;
using engine::AudioClip;

namespace {

constexpr int kRate = rubo_sounds::kEffectRate;

// Ends the whole run with status 1 from any depth, so callers need no error path of their own.
// Clips written before the failure stay in the output folder.
[[noreturn]] void Fail(const std::string& message) {
    std::fprintf(stderr, "rubo-sounds: %s\n", message.c_str());
    std::exit(1);
}

// One source line: the clip name before the first "|", the fields after it, and the line number
// from 1 for error messages.
struct Line {
    std::string name;
    std::vector<std::string> fields;
    int number;
};

// Blank lines and lines with "#" in the first column are skipped but still counted. Each returned
// line has at least one field, which is why callers may read fields[0] unchecked. An empty last
// field is dropped by getline, so "name|" is refused as having no field at all.
std::vector<Line> ReadLines(const fs::path& path) {
    std::ifstream in(path);
    if (!in) Fail("cannot read " + path.string());
    std::vector<Line> lines;
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        ++number;
        if (text.empty() || text[0] == '#') continue;
        std::vector<std::string> parts;
        std::stringstream ss(text);
        for (std::string part; std::getline(ss, part, '|');) parts.push_back(part);
        if (parts.size() < 2 || parts[0].empty())
            Fail(path.string() + ":" + std::to_string(number) + ": expected name|...");
        // The name becomes a file name in the output folder and a key in the speech index, so "/",
        // "." and "|" must stay out of it.
        for (char c : parts[0])
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
                Fail(path.string() + ":" + std::to_string(number) + ": bad clip name");
        lines.push_back({parts[0], {parts.begin() + 1, parts.end()}, number});
    }
    return lines;
}

void Write(const AudioClip& clip, const fs::path& dir) {
    auto bytes = clip.EncodeWav16();
    std::ofstream out(dir / (clip.name() + ".wav"), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // A file that could not be opened ends up here too, because writing to a failed stream leaves
    // it failed.
    if (!out) Fail("cannot write " + (dir / (clip.name() + ".wav")).string());
}

void Effects(const fs::path& source, const fs::path& out) {
    for (const Line& line : ReadLines(source)) {
        std::string error;
        auto clip = rubo_sounds::Synthesize_Effect(line.name, line.fields[0], error);
        if (!clip) Fail(source.string() + ":" + std::to_string(line.number) + ": " + error);
        Write(*clip, out);
    }
}

// Counts semitones from A4 = 440 Hz and returns -1 for a malformed note. C4 is -9 steps, about
// 261.6 Hz; Bb3 is 2 - 1 - 12 = -11 steps, about 233.1 Hz.
double NoteFrequency(const std::string& note) {
    static const std::map<char, int> steps{{'C', -9}, {'D', -7}, {'E', -5}, {'F', -4},
                                           {'G', -2}, {'A', 0},  {'B', 2}};
    if (note.size() < 2 || !steps.count(note[0])) return -1;
    int semis = steps.at(note[0]);
    size_t i = 1;
    if (note[i] == '#')
        ++semis, ++i;
    else if (note[i] == 'b')
        --semis, ++i;
    // Exactly one octave digit must remain. The length is tested first, so "A#" is refused before
    // a character past its end is looked at.
    if (i + 1 != note.size() || !std::isdigit(static_cast<unsigned char>(note[i]))) return -1;
    int octave = note[i] - '0';
    return 440.0 * std::pow(2.0, (semis + 12 * (octave - 4)) / 12.0);
}

std::vector<double> Notes(const std::string& text, const std::string& where) {
    std::vector<double> notes;
    std::stringstream ss(text);
    for (std::string n; ss >> n;) {
        // A rest is stored as 0, apart from the -1 of a bad note; Music skips it but still lets
        // its time pass.
        double f = n == "-" ? 0 : NoteFrequency(n);
        if (f < 0) Fail(where + ": bad note '" + n + "'");
        notes.push_back(f);
    }
    return notes;
}

// Adds to what is already in the buffer, so melody and bass can sound together, and stops at the
// end of the buffer. The soft voice is a triangle wave; the other is a sine with a
// quarter-strength octave above it.
void AddNote(std::vector<float>& out, size_t start, size_t length, double f, float gain,
             bool soft) {
    for (size_t i = 0; i < length && start + i < out.size(); ++i) {
        double t = double(i) / kRate;
        double x = 2 * std::numbers::pi * f * t;
        double v = soft ? std::asin(std::sin(x)) * 2 / std::numbers::pi
                        : std::sin(x) + 0.25 * std::sin(2 * x);
        out[start + i] += static_cast<float>(
            v * gain * rubo_sounds::Effect_Envelope("sine", t, double(length) / kRate));
    }
}

// Each melody note lasts one beat and each bass note two, and the melody alone sets the length of
// the clip: 16 melody notes leave room for at most 8 bass notes.
void Music(const fs::path& source, const fs::path& out) {
    for (const Line& line : ReadLines(source)) {
        std::string where = source.string() + ":" + std::to_string(line.number);
        if (line.fields.size() != 3) Fail(where + ": expected name|bpm|melody|bass");
        double bpm = std::atof(line.fields[0].c_str());
        // Text that is not a number reads as 0 from atof and is refused here as well, which also
        // keeps the division below away from zero.
        if (bpm < 30 || bpm > 300) Fail(where + ": bad tempo");
        auto melody = Notes(line.fields[1], where);
        auto bass = Notes(line.fields[2], where);
        if (melody.empty() || bass.size() * 2 > melody.size())
            Fail(where + ": the bass must fit inside the melody");
        // Samples per beat, rounded down: 120 bpm gives 0.5 s, or 22050 samples.
        size_t beat = static_cast<size_t>(60.0 / bpm * kRate);
        std::vector<float> samples(beat * melody.size(), 0.0f);
        // Sounding for nine tenths of the beat leaves a short gap between notes. At gain 0.3 the
        // melody stays within 0.375 and the bass within 0.3, so their sum cannot pass 0.675.
        for (size_t i = 0; i < melody.size(); ++i)
            if (melody[i] > 0) AddNote(samples, i * beat, beat * 9 / 10, melody[i], 0.3f, false);
        for (size_t i = 0; i < bass.size(); ++i)
            if (bass[i] > 0) AddNote(samples, 2 * i * beat, 2 * beat, bass[i], 0.3f, true);
        auto clip = AudioClip::Create(line.name, static_cast<int64_t>(samples.size()), 1, kRate);
        if (!clip || !clip->SetData(samples)) Fail("cannot make " + line.name);
        Write(*clip, out);
    }
}

// `sources`: one or more speech files, separated by ",".
void Speech(const std::string& sources, const std::string& espeak, const fs::path& out) {
    // CMake's find_program reports a missing program as a value ending in NOTFOUND.
    if (espeak.empty() || espeak.ends_with("NOTFOUND") || access(espeak.c_str(), X_OK) != 0)
        Fail(
            "espeak-ng is needed to speak the Arabic clips but was not found "
            "(install the Debian package espeak-ng)");
    // Every file is read before the first process starts: jobs keep pointers into this vector, and
    // a later push_back could move the lines.
    std::vector<Line> lines;
    std::stringstream files(sources);
    for (std::string file; std::getline(files, file, ',');)
        for (Line& line : ReadLines(file)) lines.push_back(std::move(line));
    struct Job {
        pid_t pid;
        const Line* line;
    };
    std::vector<Job> running;
    // Waits for one process and then loads its WAV, since a clean exit alone does not prove that
    // any sound was written.
    auto reap = [&](Job job) {
        int status = 0;
        if (waitpid(job.pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            Fail("espeak-ng failed on '" + job.line->name + "'");
        auto clip = AudioClip::Load((out / (job.line->name + ".wav")).string());
        if (!clip || clip->samples() == 0)
            Fail("espeak-ng produced no sound for '" + job.line->name + "'");
    };
    for (const Line& line : lines) {
        // At most 8 processes run at once. The oldest is waited for, even if a younger one has
        // already finished.
        if (running.size() >= 8) {
            reap(running.front());
            running.erase(running.begin());
        }
        std::string wav = (out / (line.name + ".wav")).string();
        // The text is passed as an argument of its own with no shell between, so quotes and spaces
        // in it need no escaping.
        std::vector<std::string> args{espeak, "-v", "ar", "-s", "130", "-w", wav, line.fields[0]};
        std::vector<char*> argv;
        // These pointers refer into args, which must stay unchanged until posix_spawn has
        // returned; the list has to end with a null pointer.
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        if (posix_spawn(&pid, espeak.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
            Fail("cannot run " + espeak);
        running.push_back({pid, &line});
    }
    for (const Job& job : running) reap(job);
    // Which clip speaks which text, for screens that voice a text they were given.
    std::ofstream index(out / "speech_index.txt", std::ios::trunc);
    for (const Line& line : lines) index << line.name << '|' << line.fields[0] << '\n';
    if (!index) Fail("cannot write " + (out / "speech_index.txt").string());
}

}  // namespace

int main(int argc, char** argv) {
    std::map<std::string, std::string> opt;
    // Arguments are taken in pairs; a last one without a partner is ignored, and a repeated option
    // keeps its last value.
    for (int i = 1; i + 1 < argc; i += 2) opt[argv[i]] = argv[i + 1];
    for (const char* key : {"--effects", "--music", "--speech", "--espeak", "--out"})
        if (!opt.count(key)) Fail(std::string("missing ") + key);
    fs::path out = opt["--out"];
    std::error_code ec;
    fs::create_directories(out, ec);
    if (ec) Fail("cannot create " + out.string());
    // The stamp of an earlier run goes before any clip is made, so that it cannot vouch for a run
    // that fails halfway.
    fs::remove(out / "sounds.stamp", ec);
    Effects(opt["--effects"], out);
    Music(opt["--music"], out);
    Speech(opt["--speech"], opt["--espeak"], out);
    std::ofstream(out / "sounds.stamp") << "ok\n";
    return 0;
}
