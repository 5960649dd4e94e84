"""Reads the benchmark results of scripts/perf-budget.sh, prints one table in parts and exits 1
when a budget is missed. Figures are the medians over the repetitions.

    python3 bench/budgets.py RESULTS_FOLDER [plain]

With "plain" it reads and prints only the scene frames beside the plain SDL programs (what
scene_frames and bench/plain/yardsticks.sh leave in the folder).

Each part of the table is one function that prints its rows and returns the budgets it missed."""
import json
import os
import statistics
import sys

import window_budgets

out = sys.argv[1]


def load(name):
    with open(os.path.join(out, name + ".json")) as f:
        return json.load(f)


def medians(name):
    """A Google Benchmark program's results by benchmark name (with its numeric argument):
    the median aggregate where there are repetitions."""
    rows = {}
    for b in load(name)["benchmarks"]:
        if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
            continue
        if b.get("error_occurred"):
            print("%s: %s" % (b["name"], b.get("error_message")))
            sys.exit(2)
        key = b["run_name"].split("/")[0] + ("/" + b["run_name"].split("/")[1]
                                              if b["run_name"].count("/") and
                                              b["run_name"].split("/")[1].isdigit() else "")
        rows[key] = b
    return rows


def verdict(ok, budget):
    return ("ok" if ok else "MISS") + ", " + budget


# Each scene's heaviest frame next to the engine's own quads replayed with bare SDL calls
# (bench/BestPlainFrame.h): what submitting the frame costs, a reference with no budget. The
# budget is against the plain programs below.
SCENE_FRAME_RATIO = 1.1
# The suite's screenshot tolerance: at most this share of the pixels more than 16 off.
SAME_FRAME_SHARE = 0.002


def scene_frame_rows():
    """Each scene's heaviest moment drawn and read back, beside the engine's quads replayed."""
    print("| moment | engine ms | its quads replayed with bare SDL, ms | engine / replayed | replayed, atlas ms | replayed, own textures ms | logic ms alone | logic ms between drawn frames | quads | runs of one texture and blend | replayed draw calls (atlas) | replayed vs engine frame |")
    print("|---|---|---|---|---|---|---|---|---|---|---|---|")
    frames = medians("scene_frames")
    for moment, label in [("BM_SalonDryer", "salon, dryer blowing 95 strands"),
                          ("BM_SalonScissors", "salon, long scissors drag"),
                          ("BM_BathCream", "bath, mid-cream with the scratch texture"),
                          ("BM_Dressup200Hats", "dress-up, 200 hats"),
                          ("BM_HomeTitle", "home title")]:
        f = frames[moment]
        logic = frames[moment + "Logic"]["logic_ms"]
        print("| %s | %.2f | %.2f (%s) | %.2f | %.2f | %.2f | %.4f | %.4f | %d | %d | %d | max channel difference %d, %d pixels over 16 |" % (
            label, f["engine_ms"], f["plain_best_ms"],
            "atlas" if f["plain_best_is_atlas"] else "own textures", f["ratio"],
            f["plain_atlas_ms"], f["plain_own_textures_ms"], logic, f["logic_ms"],
            f["draw_calls"], f["batches"], f["plain_atlas_calls"],
            f["plain_max_diff"], f["plain_pixels_off"]))
    return []


def plain_runs(moment):
    """The plain program's runs of a moment (bench/plain/yardsticks.sh): its median frame over
    the runs, each run's, and the match of its first frame with the game's shot."""
    runs = []
    rep = 1
    while os.path.exists(os.path.join(out, "plain", "%s.%d.json" % (moment, rep))):
        runs.append(load(os.path.join("plain", "%s.%d" % (moment, rep))))
        rep += 1
    if not runs:
        print("no runs of the plain program for %s" % moment)
        sys.exit(2)
    return statistics.median(r["frame_ms"] for r in runs), runs


def game_hats():
    """The game's dress-up frame by the number of hats (bench/plain/game_hats.cpp)."""
    rows = medians(os.path.join("plain", "game_hats"))
    return {int(k.split("/")[1]): v["engine_ms"] for k, v in rows.items()}


# How each plain program was written (bench/plain/), for the table.
PLAIN_WAYS = {
    "dryer": "under the hair cached with each blowing face; 190 strands from one atlas, one call; the hair's box drawn again",
    "scissors": "hair and both faces cached; pieces from one atlas, one call; the pieces' boxes drawn again",
    "cream": "scratch picture its own target, stamped alpha-only; under and over it cached; the brush's box drawn again",
    "hats": "under and over the turning hat cached; the hat's old and new boxes drawn again",
}


def plain_rows():
    """Each scene's heaviest moment: the game's frame beside a plain SDL program's drawing the
    same moment from its state dump, with cached layers, clipping and an atlas."""
    misses = []
    frames = medians("scene_frames")
    hats = game_hats()
    print("| moment | game ms | plain SDL ms (each run) | game / plain (budget %.1f) | plain vs the game's shot: mean / max difference, pixels over 16 | how the plain program draws | budget |" % SCENE_FRAME_RATIO)
    print("|---|---|---|---|---|---|---|")
    tolerance = SAME_FRAME_SHARE * 1024 * 768
    for moment, label, game in [
            ("dryer", "salon, dryer blowing the hair", frames["BM_SalonDryer"]["engine_ms"]),
            ("scissors", "salon, long scissors drag", frames["BM_SalonScissors"]["engine_ms"]),
            ("cream", "bath, mid-cream", frames["BM_BathCream"]["engine_ms"]),
            ("hats-200", "dress-up, 200 hats, the top one turning", frames["BM_Dressup200Hats"]["engine_ms"]),
            ("hats-800", "dress-up, 800 hats, the top one turning", hats[800])]:
        plain, runs = plain_runs(moment)
        ratio = game / plain
        match = runs[0]
        same = match["pixels_off"] <= tolerance
        ok = ratio <= SCENE_FRAME_RATIO and same
        if ratio > SCENE_FRAME_RATIO:
            misses.append("%s: game / plain SDL %.2f > %.1f" % (label, ratio, SCENE_FRAME_RATIO))
        if not same:
            misses.append("%s: the plain program's frame is not the game's (%d pixels off)" % (label, match["pixels_off"]))
        print("| %s | %.2f | %.2f (%s) | %.2f | %.3f / %d, %d | %s | %s |" % (
            label, game, plain, ", ".join("%.2f" % r["frame_ms"] for r in runs), ratio,
            match["mean_diff"], match["max_diff"], match["pixels_off"],
            PLAIN_WAYS[moment.split("-")[0]],
            verdict(ok, "game <= %.1f x plain, frames the same" % SCENE_FRAME_RATIO)))
    print()
    print("| hats, the top one turning | game ms | plain SDL ms | game / plain | game / game with 25 hats | plain / plain with 25 hats |")
    print("|---|---|---|---|---|---|")
    plain25 = plain_runs("hats-25")[0]
    for n in (25, 50, 100, 200, 400, 800):
        plain = plain_runs("hats-%d" % n)[0]
        print("| %d | %.2f | %.2f | %.2f | %.2f | %.2f |" % (
            n, hats[n], plain, hats[n] / plain, hats[n] / hats[25], plain / plain25))
    growth = hats[800] / hats[25]
    ok = growth <= 1.2
    if not ok:
        misses.append("the game's frame with 800 hats %.2f x the frame with 25 > 1.2" % growth)
    print()
    print("The game's frame with 800 hats is %.2f x its frame with 25: %s." % (
        growth, verdict(ok, "at most 1.2 x")))
    return misses


def window_rows(window):
    """The windowed play-through, present to present, on all cores and on two."""
    misses = []
    print("| windowed play-through, present to present (median of %d runs) | median ms | p99 ms | worst ms (each run) | frames over 20 / 33 ms | budget |"
          % len(next(iter(window.values()))["game"]))
    print("|---|---|---|---|---|---|")
    for cores in ("all", "two"):
        if cores not in window:
            continue
        where = "all %d cores" % os.cpu_count() if cores == "all" else "two cores (taskset -c 0,1)"
        for program in ("game", "empty"):
            runs = window[cores][program]
            median = statistics.median(r["median_ms"] for r in runs)
            p99 = statistics.median(r["p99_ms"] for r in runs)
            worst = statistics.median(r["worst_ms"] for r in runs)
            over20 = statistics.median(r["over_20ms"] for r in runs)
            over33 = statistics.median(r["over_33ms"] for r in runs)
            frames = statistics.median(r["frames"] for r in runs)
            budget = "reference"
            if program == "game" and cores == "all":
                ok = worst <= 20.0
                budget = verdict(ok, "worst <= 20 ms")
                if not ok:
                    misses.append("window, all cores: worst frame %.1f ms > 20" % worst)
            elif program == "game":
                ok_worst, ok_p99 = worst <= 33.0, p99 <= 20.0
                budget = "%s; %s" % (verdict(ok_worst, "worst <= 33 ms"),
                                     verdict(ok_p99, "p99 <= 20 ms"))
                if not ok_worst:
                    misses.append("window, two cores: worst frame %.1f ms > 33" % worst)
                if not ok_p99:
                    misses.append("window, two cores: p99 %.1f ms > 20" % p99)
            print("| %s, %s | %.1f | %.1f | %.1f (%s) | %g / %g of %g | %s |" % (
                "game" if program == "game" else "empty SDL GL window", where, median, p99,
                worst, ", ".join("%.1f" % r["worst_ms"] for r in runs), over20, over33, frames,
                budget))
    late = max(window[c]["late_s"] for c in window)
    print()
    print("The input of the play-through reached the windows at most %.2f s after its time%s." % (
        late, " (a loaded machine: the figures above are not a quiet machine's)" if late > 0.1
        else ""))
    return misses


def memory_rows(window):
    """Resident memory and live heap after the whole make-over, next to the empty window."""
    misses = []
    cores = "all" if "all" in window else "two"
    memory = window[cores]["memory"]
    print("| memory after the whole make-over, in the window (median of %d runs) | game MiB | empty SDL GL window MiB | game / empty | budget |"
          % len(memory["game"]))
    print("|---|---|---|---|---|")
    for key, label, scale in (("rss_kb", "resident (VmRSS)", 1.0 / 1024),
                              ("heap_bytes", "live heap (mallinfo2: in use + mmapped)",
                               1.0 / (1 << 20))):
        game = statistics.median(m[key] for m in memory["game"]) * scale
        empty = statistics.median(m[key] for m in memory["empty"]) * scale
        budget = "none"
        if key == "rss_kb":
            ok = game <= 2.0 * empty
            budget = verdict(ok, "<= 2 x the empty window")
            if not ok:
                misses.append("resident memory %.0f MiB > 2 x %.0f MiB" % (game, empty))
        print("| %s | %.0f | %.0f | %.2f | %s |" % (label, game, empty, game / empty, budget))
    return misses


def web_rows(web):
    """The web page's frame as the browser pays it, next to an empty WebGL page."""
    misses = []
    salon, empty = web["salon"], web["empty"]
    ratio = salon["browser_cpu_ms_per_frame"] / empty["browser_cpu_ms_per_frame"]
    ok = ratio <= 2.0
    if not ok:
        misses.append("web salon: browser CPU a frame %.2f x the empty WebGL page > 2" % ratio)
    print("| web page in headless Chromium (%d frames each) | frame interval median / mean ms | CPU of all the browser's processes, ms a frame | cores busy | budget |"
          % min(salon["frames"], empty["frames"]))
    print("|---|---|---|---|---|")
    print("| salon, dryer held (main thread %.2f ms a frame) | %.1f / %.1f | %.1f (%.2f x the empty page) | %.1f | %s |" % (
        salon["main_median_ms"], salon["interval_median_ms"], salon["interval_mean_ms"],
        salon["browser_cpu_ms_per_frame"], ratio, salon["browser_cores"],
        verdict(ok, "<= 2 x the empty page")))
    print("| empty WebGL page of the same size | %.1f / %.1f | %.1f | %.1f | reference |" % (
        empty["interval_median_ms"], empty["interval_mean_ms"],
        empty["browser_cpu_ms_per_frame"], empty["browser_cores"]))
    return misses


def measure_rows():
    """The headless play-through, start-up, texture release and the share."""
    misses = []
    print("| measure | figure | budget |")
    print("|---|---|---|")
    play = medians("play_through")
    for arg, label in [("1", "headless play-through's worst frame (logic + decoding, no drawing), decoded ahead as a window does"),
                       ("0", "the same, every picture decoded on first show (for comparison)")]:
        p = play["BM_PlayThrough/" + arg]
        # The windowed play-through above is what a player sees; this one counts no drawing.
        print("| %s | %.2f ms (median frame %.3f ms, %d frames) | none (the window's budgets hold) |" % (
            label, p["worst_frame_ms"], p["median_frame_ms"], p["frames"]))
    start = medians("startup")["BM_StartUpToFirstFrame"]
    ok = start["ratio"] <= 1.2
    if not ok:
        misses.append("start-up %.2f x bare SDL showing the same first frame > 1.2" %
                      start["ratio"])
    print("| start-up to first frame: game / bare SDL decoding the same two pictures with SDL_image and showing them | %.1f ms / %.1f ms = %.2f | %s |" % (
        start["game_ms"], start["sdl_image_ms"], start["ratio"], verdict(ok, "<= 1.2")))
    print("| start-up, for comparison: empty SDL program (window, renderer, one present) | %.1f ms | none |" %
          start["empty_sdl_ms"])
    purge = medians("texture_purge")
    for name, label in [("BM_PurgeNothingReleased/500", "nothing released"),
                        ("BM_PurgeAfterAReleaseTakenAgain/500", "one released and taken again"),
                        ("BM_PurgeAfterOneDrop/500", "one dropped")]:
        b = purge[name]
        ms = b["real_time"] * {"ns": 1e-6, "us": 1e-3, "ms": 1.0}[b["time_unit"]]
        ok = ms <= 0.02
        if not ok:
            misses.append("purge with 500 cached, %s: %.4f ms > 0.02" % (label, ms))
        print("| release of unused textures, 500 cached, %s | %.6f ms | %s |" % (
            label, ms, verdict(ok, "<= 0.02 ms")))
    share = medians("share_capture")["BM_HomeShare"]
    print("| home share in its touch handler, headless (read back %.1f, encode %.1f, write %.1f ms) | %.2f ms | inside the window's frame budgets |" % (
        share["read_ms"], share["encode_ms"], share["write_ms"], share["share_ms"]))
    return misses


def main():
    misses = []
    if sys.argv[2:] == ["plain"]:
        parts = (scene_frame_rows, plain_rows)
    else:
        window = load("window_play")
        parts = (scene_frame_rows, plain_rows, lambda: window_rows(window),
                 lambda: memory_rows(window), lambda: web_rows(load("web_frame")), measure_rows,
                 lambda: window_budgets.battery_rows(window),
                 lambda: window_budgets.anon_memory_rows(window))
    for part in parts:
        print()
        misses += part()
    print()
    if misses:
        print("Budgets missed:")
        for m in misses:
            print("  - " + m)
        sys.exit(1)
    print("Every budget holds.")


if __name__ == "__main__":
    main()
