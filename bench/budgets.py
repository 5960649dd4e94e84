"""Reads the benchmark results of scripts/perf-budget.sh, prints one table and exits 1 when a
budget is missed. Figures are the medians over the repetitions."""
import json
import os
import sys

out = sys.argv[1]


def medians(name):
    with open(os.path.join(out, name + ".json")) as f:
        doc = json.load(f)
    rows = {}
    for b in doc["benchmarks"]:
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


misses = []


# Each scene's heaviest frame next to the best plain SDL program for the same frame
# (bench/BestPlainFrame.h): the faster of its two forms, with an atlas and with each picture's
# own texture. Logic is reported, with no budget.
SCENE_FRAME_RATIO = 1.1
print()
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

print()
print("| measure | figure | budget |")
print("|---|---|---|")
play = medians("play_through")
for arg, label in [("1", "worst frame of the play-through (logic + decoding), decoded ahead as a window does"),
                   ("0", "the same, every picture decoded on first show (for comparison)")]:
    p = play["BM_PlayThrough/" + arg]
    if arg == "1":
        ok = p["worst_frame_ms"] <= 16.7
        if not ok:
            misses.append("play-through worst frame %.1f ms > 16.7" % p["worst_frame_ms"])
        budget = ("ok" if ok else "MISS") + ", <= 16.7 ms"
    else:
        budget = "none"
    print("| %s | %.2f ms (median frame %.3f ms, %d frames) | %s |" % (
        label, p["worst_frame_ms"], p["median_frame_ms"], p["frames"], budget))
start = medians("startup")["BM_StartUpToFirstFrame"]
ok = start["ratio"] <= 1.2
if not ok:
    misses.append("start-up %.2f x the empty SDL program > 1.2" % start["ratio"])
print("| start-up to first frame: game / empty SDL program | %.1f ms / %.1f ms = %.2f | %s, <= 1.2 |" % (
    start["game_ms"], start["empty_sdl_ms"], start["ratio"], "ok" if ok else "MISS"))
print("| start-up, for comparison: bare SDL decoding and showing the same two pictures / empty | %.1f ms / %.1f ms = %.2f | none |" % (
    start["sdl_picture_ms"], start["empty_sdl_ms"], start["sdl_picture_ms"] / start["empty_sdl_ms"]))
purge = medians("texture_purge")
for name, label in [("BM_PurgeNothingReleased/500", "nothing released"),
                    ("BM_PurgeAfterAReleaseTakenAgain/500", "one released and taken again"),
                    ("BM_PurgeAfterOneDrop/500", "one dropped")]:
    b = purge[name]
    ms = b["real_time"] * {"ns": 1e-6, "us": 1e-3, "ms": 1.0}[b["time_unit"]]
    ok = ms <= 0.02
    if not ok:
        misses.append("purge with 500 cached, %s: %.4f ms > 0.02" % (label, ms))
    print("| release of unused textures, 500 cached, %s | %.6f ms | %s, <= 0.02 ms |" % (
        label, ms, "ok" if ok else "MISS"))
share = medians("share_capture")["BM_HomeShare"]
print("| home share in its touch handler (read back %.1f, encode %.1f, write %.1f ms) | %.2f ms | within the frame budget above |" % (
    share["read_ms"], share["encode_ms"], share["write_ms"], share["share_ms"]))

print()
if misses:
    print("Budgets missed:")
    for m in misses:
        print("  - " + m)
    sys.exit(1)
print("Every budget holds.")
