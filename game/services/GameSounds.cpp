#include "game/services/GameSounds.h"

#include "engine/audio/Synth.h"

#include <algorithm>
#include <array>
#include <functional>

namespace Velmora::GameSounds {

using namespace Engine::Synth;

namespace {

// Every effect ends with a fade this long, so that filter tails never click.
constexpr float EdgeFadeSeconds = 0.003f;
// Effects peak here, leaving headroom for a few of them at once; the button's tick softer.
constexpr float EffectPeak = 0.7f;
constexpr float TickPeak = 0.45f;
// Both tracks are made about as loud on average, short of this peak; the music source's
// low volume puts them under the effects.
constexpr float MusicRms = 0.12f;
constexpr float MusicPeak = 0.8f;

AudioClipRef Effect(std::string name, Buffer samples, float peak = EffectPeak) {
    FadeEnds(samples, EdgeFadeSeconds);
    ScaleToPeak(samples, peak);
    return std::make_shared<const Engine::AudioClip>(std::move(name), std::move(samples));
}

AudioClipRef Music(std::string name, Loop loop) {
    Buffer samples = loop.TakeSamples();
    Scale(samples, std::min(MusicRms / Rms(samples), MusicPeak / Peak(samples)));
    return std::make_shared<const Engine::AudioClip>(std::move(name), std::move(samples));
}

// A blip: a triangle gliding between two pitches with a softer sine an octave above.
Buffer Blip(float fromHz, float toHz) {
    const Envelope envelope{0.006f, 0.16f, 0.5f, 0.06f};
    Buffer body = Render(Tone{Wave::Triangle, fromHz, toHz, 0.12f, 0.6f, envelope});
    MixInto(body, Render(Tone{Wave::Sine, fromHz * 2.0f, toHz * 2.0f, 0.12f, 0.2f, envelope}), 0);
    return body;
}

// A bell-like note: a triangle with a sine an octave up that fades sooner.
Buffer Bell(float note, float seconds, float amplitude) {
    const float hz = NoteHz(note);
    Buffer bell = Render(Tone{Wave::Triangle, hz, hz, seconds, amplitude, {0.004f, 0.35f, 0.3f, 0.12f}});
    MixInto(bell,
            Render(Tone{
                Wave::Sine, hz * 2.0f, hz * 2.0f, seconds, amplitude * 0.4f, {0.003f, 0.15f, 0.0f, 0.1f}}),
            0);
    return bell;
}

// Renders each distinct note of a track once, however often the track plays it.
class NoteCache {
public:
    explicit NoteCache(std::function<Buffer(int note)> renderNote) : render(std::move(renderNote)) {}
    const Buffer& operator()(int note) {
        auto found = notes.find(note);
        if (found == notes.end()) {
            found = notes.emplace(note, render(note)).first;
        }
        return found->second;
    }

private:
    std::function<Buffer(int)> render;
    std::map<int, Buffer> notes;
};

// Seconds of beats at a tempo.
float BeatsLong(const MusicTempo& tempo, float beats) {
    return beats * 60.0f / tempo.beatsPerMinute;
}

Loop MakeLoop(const MusicTempo& tempo) {
    return Loop(tempo.beatsPerMinute, tempo.beatsPerBar, tempo.bars);
}

using Chord = std::array<int, 4>;

} // namespace

AudioClipRef RenderButton() {
    Buffer tick = Render(Tone{Wave::Sine, 1800.0f, 1300.0f, 0.012f, 0.6f, {0.001f, 0.025f, 0.0f, 0.03f}});
    Buffer click = Render(Noise{0.004f, 0.25f, {0.0005f, 0.004f, 0.0f, 0.004f}});
    HighPass(click, 3000.0f);
    MixInto(tick, click, 0);
    return Effect("button", std::move(tick), TickPeak);
}

AudioClipRef RenderPlayerScaleUp() {
    return Effect("player_scale_up", Blip(NoteHz(69.0f), NoteHz(81.0f)));
}

AudioClipRef RenderPlayerScaleDown() {
    return Effect("player_scale_down", Blip(NoteHz(79.0f), NoteHz(67.0f)));
}

AudioClipRef RenderPlayerChangedColor() {
    // An E major chord high up, its notes coming in one after another, all trembling.
    constexpr std::array<float, 4> notes{88.0f, 92.0f, 95.0f, 100.0f};
    Buffer shimmer;
    for (size_t i = 0; i < notes.size(); ++i) {
        const float hz = NoteHz(notes[i]);
        Tone bell{Wave::Sine, hz, hz, 0.06f, 0.3f, {0.004f, 0.2f, 0.2f, 0.14f}};
        bell.tremoloHz = 22.0f;
        bell.tremoloDepth = 0.6f;
        bell.vibratoHz = 7.0f;
        bell.vibratoDepth = 0.004f;
        MixInto(shimmer, Render(bell), Frames(0.03 * static_cast<double>(i)));
    }
    return Effect("player_changed_color", std::move(shimmer));
}

AudioClipRef RenderPlayerSmashedWall() {
    // Coarse noise for the crunch, finer noise for the debris, both darkening as they fade.
    Buffer crunch = Render(Noise{0.07f, 0.8f, {0.001f, 0.18f, 0.1f, 0.2f}, 2500.0f, 7});
    LowPass(crunch, 6000.0f, 700.0f);
    Buffer debris = Render(Noise{0.08f, 0.45f, {0.002f, 0.2f, 0.0f, 0.12f}, 11000.0f, 23});
    LowPass(debris, 8000.0f, 1500.0f);
    Buffer thump = Render(Tone{Wave::Sine, 140.0f, 50.0f, 0.09f, 0.9f, {0.001f, 0.12f, 0.0f, 0.06f}});
    MixInto(thump, crunch, 0);
    MixInto(thump, debris, Frames(0.012));
    return Effect("player_smashed_wall", std::move(thump));
}

AudioClipRef RenderPlayerDied() {
    Buffer pop = Render(Tone{Wave::Sine, 950.0f, 110.0f, 0.05f, 1.0f, {0.001f, 0.07f, 0.0f, 0.03f}});
    Buffer tail = Render(Noise{0.1f, 0.5f, {0.004f, 0.4f, 0.0f, 0.4f}, SampleRate, 41});
    LowPass(tail, 4000.0f, 250.0f);
    MixInto(pop, tail, Frames(0.008));
    return Effect("player_died", std::move(pop));
}

AudioClipRef RenderLevelCompleted() {
    // C5 E5 G5 C6, the top note ringing.
    constexpr std::array<float, 4> notes{72.0f, 76.0f, 79.0f, 84.0f};
    Buffer arpeggio;
    for (size_t i = 0; i < notes.size(); ++i) {
        const bool last = i + 1 == notes.size();
        MixInto(arpeggio, Bell(notes[i], last ? 0.45f : 0.09f, 0.5f), Frames(0.1 * static_cast<double>(i)));
    }
    return Effect("level_completed", std::move(arpeggio));
}

AudioClipRef RenderLevelFailed() {
    // G4, E flat 4, C4: down in minor steps, the last note sagging a little.
    constexpr std::array<float, 3> notes{67.0f, 63.0f, 60.0f};
    Buffer phrase;
    for (size_t i = 0; i < notes.size(); ++i) {
        const float hz = NoteHz(notes[i]);
        Tone note{Wave::Triangle, hz, hz, 0.16f, 0.5f, {0.01f, 0.25f, 0.55f, 0.07f}};
        if (i + 1 == notes.size()) {
            note.endHz = hz * 0.97f;
            note.seconds = 0.45f;
            note.envelope.release = 0.25f;
            note.vibratoHz = 5.0f;
            note.vibratoDepth = 0.006f;
        }
        MixInto(phrase, Render(note), Frames(0.24 * static_cast<double>(i)));
    }
    LowPass(phrase, 2500.0f);
    return Effect("level_failed", std::move(phrase));
}

namespace {

// The tracks are rendered a chord or a bar at a time, so that a run that ends while they are
// still being made stops them there: such a track comes back null.
AudioClipRef RenderMusicCalm(const SynthesisStop& stop) {
    const MusicTempo& tempo = CalmTempo;
    Loop loop = MakeLoop(tempo);
    // Two bars each: Fmaj7, Em7, Dm7, G6.
    constexpr std::array<Chord, 4> chords{
        {{53, 57, 60, 64}, {52, 55, 59, 62}, {50, 53, 57, 60}, {55, 59, 62, 64}}};
    const int beatsPerChord = tempo.beatsPerBar * 2;

    NoteCache pad([&](int note) {
        const float hz = NoteHz(static_cast<float>(note));
        const float gate = BeatsLong(tempo, static_cast<float>(beatsPerChord));
        Tone tone{Wave::Triangle, hz, hz, gate, 0.5f, {0.6f, 1.2f, 0.7f, 1.2f}};
        tone.vibratoHz = 4.5f;
        tone.vibratoDepth = 0.0015f;
        return Render(tone);
    });
    NoteCache bass([&](int note) {
        const float hz = NoteHz(static_cast<float>(note));
        return Render(Tone{Wave::Triangle, hz, hz, BeatsLong(tempo, 1.7f), 0.5f, {0.01f, 0.6f, 0.6f, 0.2f}});
    });
    NoteCache pluck([](int note) {
        const float hz = NoteHz(static_cast<float>(note));
        Buffer sound = Render(Tone{Wave::Triangle, hz, hz, 0.25f, 0.5f, {0.003f, 0.3f, 0.0f, 0.2f}});
        LowPass(sound, 3000.0f);
        return sound;
    });
    Buffer shaker = Render(Noise{0.015f, 0.5f, {0.004f, 0.03f, 0.0f, 0.03f}});
    HighPass(shaker, 6000.0f);

    // The arpeggio over each bar, as chord tones (4: the root an octave up), -1 resting.
    constexpr std::array<int, 8> arpeggio{0, 2, 1, 3, 4, 3, -1, 2};
    for (size_t c = 0; c < chords.size(); ++c) {
        if (stop.Requested()) {
            return nullptr;
        }
        const Chord& chord = chords[c];
        const double start = static_cast<double>(c) * beatsPerChord;
        for (int note : chord) {
            loop.Add(pad(note), start, 0.07f);
        }
        for (int beat = 0; beat < beatsPerChord; beat += 2) {
            loop.Add(bass(chord[0] - 12), start + beat, 0.5f);
        }
        for (int eighth = 0; eighth < beatsPerChord * 2; ++eighth) {
            const int tone = arpeggio[static_cast<size_t>(eighth) % arpeggio.size()];
            if (tone >= 0) {
                const int note = tone == 4 ? chord[0] + 24 : chord[static_cast<size_t>(tone)] + 12;
                loop.Add(pluck(note), start + eighth * 0.5, 0.22f);
            }
            if (eighth % 2 == 1) {
                loop.Add(shaker, start + eighth * 0.5, 0.05f);
            }
        }
    }
    return Music(MusicCalmName, std::move(loop));
}

AudioClipRef RenderMusicDrive(const SynthesisStop& stop) {
    const MusicTempo& tempo = DriveTempo;
    Loop loop = MakeLoop(tempo);
    // One bar each: Am, F, C, G, twice.
    constexpr std::array<Chord, 4> chords{
        {{57, 60, 64, 69}, {57, 60, 65, 69}, {55, 60, 64, 67}, {55, 59, 62, 67}}};
    constexpr std::array<int, 4> roots{45, 41, 48, 43};

    Buffer kick = Render(Tone{Wave::Sine, 120.0f, 45.0f, 0.1f, 1.0f, {0.002f, 0.16f, 0.0f, 0.06f}});
    Buffer snare = Render(Noise{0.06f, 0.6f, {0.001f, 0.12f, 0.0f, 0.08f}, SampleRate, 5});
    LowPass(snare, 6000.0f);
    HighPass(snare, 900.0f);
    MixInto(snare, Render(Tone{Wave::Triangle, 210.0f, 170.0f, 0.04f, 0.35f, {0.001f, 0.06f, 0.0f, 0.03f}}),
            0);
    Buffer hat = Render(Noise{0.01f, 0.5f, {0.001f, 0.03f, 0.0f, 0.03f}, SampleRate, 9});
    HighPass(hat, 7000.0f);

    NoteCache bass([&](int note) {
        const float hz = NoteHz(static_cast<float>(note));
        Buffer sound =
            Render(Tone{Wave::Saw, hz, hz, BeatsLong(tempo, 0.35f), 0.5f, {0.004f, 0.2f, 0.3f, 0.05f}});
        LowPass(sound, 1800.0f, 500.0f);
        return sound;
    });
    NoteCache pad([&](int note) {
        const float hz = NoteHz(static_cast<float>(note));
        return Render(Tone{Wave::Triangle, hz, hz, BeatsLong(tempo, 3.6f), 0.5f, {0.08f, 0.8f, 0.5f, 0.4f}});
    });
    NoteCache arp([](int note) {
        const float hz = NoteHz(static_cast<float>(note));
        Buffer sound = Render(Tone{Wave::Square, hz, hz, 0.08f, 0.5f, {0.003f, 0.15f, 0.0f, 0.1f}});
        LowPass(sound, 2500.0f);
        return sound;
    });

    constexpr std::array<size_t, 8> arpeggio{0, 1, 2, 3, 2, 1, 2, 3};
    for (int bar = 0; bar < tempo.bars; ++bar) {
        if (stop.Requested()) {
            return nullptr;
        }
        const size_t which = static_cast<size_t>(bar) % chords.size();
        const Chord& chord = chords[which];
        const double start = static_cast<double>(bar * tempo.beatsPerBar);
        for (int note : chord) {
            loop.Add(pad(note), start, 0.05f);
        }
        for (int beat = 0; beat < tempo.beatsPerBar; ++beat) {
            loop.Add(kick, start + beat, 0.4f);
            if (beat % 2 == 1) {
                loop.Add(snare, start + beat, 0.35f);
            }
        }
        for (int eighth = 0; eighth < tempo.beatsPerBar * 2; ++eighth) {
            const double at = start + eighth * 0.5;
            // The bass jumps an octave on the offbeats of the bar's second half.
            const bool up = eighth >= tempo.beatsPerBar && eighth % 2 == 1;
            loop.Add(bass(roots[which] + (up ? 12 : 0)), at, 0.4f);
            if (eighth % 2 == 1) {
                loop.Add(hat, at, 0.12f);
            }
            // The arpeggio joins for the second half of the loop, so it does not wear out.
            if (bar >= tempo.bars / 2) {
                loop.Add(arp(chord[arpeggio[static_cast<size_t>(eighth)]] + 12), at, 0.1f);
            }
        }
    }
    return Music(MusicDriveName, std::move(loop));
}

} // namespace

AudioClipRef RenderMusicCalm() {
    return RenderMusicCalm(SynthesisStop());
}

AudioClipRef RenderMusicDrive() {
    return RenderMusicDrive(SynthesisStop());
}

SoundManager::Clips RenderSoundClips() {
    return {RenderButton(),
            RenderPlayerScaleUp(),
            RenderPlayerScaleDown(),
            RenderPlayerChangedColor(),
            RenderPlayerSmashedWall(),
            RenderPlayerDied(),
            RenderLevelCompleted(),
            RenderLevelFailed()};
}

MusicClips RenderMusicClips(const SynthesisStop& stop) {
    MusicClips tracks;
    using Renderer = AudioClipRef (*)(const SynthesisStop&);
    for (Renderer render : std::array<Renderer, 2>{RenderMusicCalm, RenderMusicDrive}) {
        AudioClipRef clip = render(stop);
        if (clip == nullptr) {
            return {};
        }
        tracks.emplace(clip->Name(), std::move(clip));
    }
    return tracks;
}

MusicClips SilentMusicClips() {
    MusicClips tracks;
    for (const char* name : MusicTrackNames) {
        tracks.emplace(name, std::make_shared<const Engine::AudioClip>(name));
    }
    return tracks;
}

} // namespace Velmora::GameSounds
