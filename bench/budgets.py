"""Reads the benchmark results of scripts/perf-budget.sh, prints one table in parts and exits 1
when a budget is missed. Figures are the medians over the repetitions.

    python3 bench/budgets.py RESULTS_FOLDER

Each part of the table is one function that prints its rows and returns the budgets it missed."""
import json
import os
import statistics
import sys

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


# Each scene's heaviest frame next to the best plain SDL program for the same frame
# (bench/BestPlainFrame.h): the faster of its two forms, with an atlas and with each picture's
# own texture. Logic is reported, with no budget.
SCENE_FRAME_RATIO = 1.1


def scene_frame_rows():
    """Each scene's heaviest moment drawn and read back, beside the best plain SDL program."""
    misses = []
    print("| moment | engine ms | best plain SDL ms | engine / plain (budget %.1f) | plain, atlas ms | plain, own textures ms | logic ms alone | logic ms between drawn frames | quads | runs of one texture and blend | plain draw calls (atlas) | plain vs engine frame | budget |" % SCENE_FRAME_RATIO)
    print("|---|---|---|---|---|---|---|---|---|---|---|---|---|")
    frames = medians("scene_frames")
    for moment, label in [("BM_SalonDryer", "salon, dryer blowing 95 strands"),
                          ("BM_SalonScissors", "salon, long scissors drag"),
                          ("BM_BathCream", "bath, mid-cream with the scratch texture"),
                          ("BM_Dressup200Hats", "dress-up, 200 hats"),
                          ("BM_HomeTitle", "home title")]:
        f = frames[moment]
        logic = frames[moment + "Logic"]["logic_ms"]
        ratio_ok = f["ratio"] <= SCENE_FRAME_RATIO
        if not ratio_ok:
            misses.append(label + ": engine / best plain SDL %.2f > %.1f" % (f["ratio"], SCENE_FRAME_RATIO))
        # The yardstick must draw the frame the engine draws (the suite's screenshot tolerance).
        same_frame = f["plain_pixels_off"] <= 0.002 * 1024 * 768
        if not same_frame:
            misses.append(label + ": the plain program's frame is not the engine's (%d pixels off)" % f["plain_pixels_off"])
            ratio_ok = False
        print("| %s | %.2f | %.2f (%s) | %.2f | %.2f | %.2f | %.4f | %.4f | %d | %d | %d | max channel difference %d, %d pixels over 16 | %s |" % (
            label, f["engine_ms"], f["plain_best_ms"],
            "atlas" if f["plain_best_is_atlas"] else "own textures", f["ratio"],
            f["plain_atlas_ms"], f["plain_own_textures_ms"], logic, f["logic_ms"],
            f["draw_calls"], f["batches"], f["plain_atlas_calls"],
            f["plain_max_diff"], f["plain_pixels_off"], "ok" if ratio_ok else "MISS"))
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
    window = load("window_play")
    for part in (scene_frame_rows, lambda: window_rows(window), lambda: memory_rows(window),
                 lambda: web_rows(load("web_frame")), measure_rows):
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
