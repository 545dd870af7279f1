package org.vantelo.game;

import java.io.File;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Comparator;
import java.util.List;
import java.util.Map;
import java.util.Objects;

/**
 * Drives the native library from a real JVM: every entry point of the activity, the JNI host's
 * calls back into Java, and a message with parameters from the core to Java.
 *
 * <p>Usage: java -cp classes org.vantelo.game.HostEntryTest /path/to/libvantelo_game_probe.so
 * /path/to/Resources
 */
public final class HostEntryTest {
    private static final List<String> failures = new ArrayList<>();

    private HostEntryTest() {}

    private static void check(boolean ok, String what) {
        System.out.println((ok ? "ok   " : "FAIL ") + what);
        if (!ok) {
            failures.add(what);
        }
    }

    private static void checkEquals(Object expected, Object actual, String what) {
        check(Objects.equals(expected, actual),
                what + " (expected " + expected + ", got " + actual + ")");
    }

    public static void main(String[] args) throws Exception {
        System.load(new File(args[0]).getAbsolutePath());
        Path dataDir = Files.createTempDirectory("vantelo-jvm-test");
        try {
            run(dataDir);
            startUp(args[1]);
        } finally {
            try (var files = Files.walk(dataDir)) {
                files.sorted(Comparator.reverseOrder()).map(Path::toFile).forEach(File::delete);
            }
        }
        if (!failures.isEmpty()) {
            System.out.println(failures.size() + " check(s) failed");
            System.exit(1);
        }
        System.out.println("all checks passed");
    }

    private static void run(Path dataDir) {
        MainActivity.nativeInit(dataDir.toString());
        check(Files.exists(dataDir.resolve("store.sqlite")), "nativeInit opens the store file");
        checkEquals(30, NativeProbe.coins(), "a fresh store holds 30 coins");

        // addCoins(n) is GameData::addCoins(n, 1), clamped at 0.
        MainActivity.addCoins(5);
        checkEquals(35, NativeProbe.coins(), "addCoins credits the coins");
        MainActivity.addCoins(-100);
        checkEquals(0, NativeProbe.coins(), "addCoins never takes the balance below 0");
        MainActivity.addCoins(40);

        // awardApkCoins pays once per key; the key is data, never query text.
        MainActivity.awardApkCoins("apk_award_pack1", 25);
        checkEquals(65, NativeProbe.coins(), "an award key pays the first time");
        MainActivity.awardApkCoins("apk_award_pack1", 25);
        checkEquals(65, NativeProbe.coins(), "an award key pays only once");
        String hostile = "x'); DELETE FROM kv; --\"";
        MainActivity.awardApkCoins(hostile, 10);
        MainActivity.awardApkCoins(hostile, 10);
        checkEquals(75, NativeProbe.coins(), "a key with quotes is only a key, and pays once");
        MainActivity.awardApkCoins("apk_award_pack1", 25);
        checkEquals(75, NativeProbe.coins(), "earlier award marks survive such a key");
        MainActivity.awardApkCoins(null, 10);
        checkEquals(75, NativeProbe.coins(), "a null key pays nothing");

        NativeProbe.setMaxLevel(17);
        checkEquals(17, MainActivity.getMaxLevel(), "getMaxLevel reads the highest stage");

        MainActivity.onActCreate();
        MainActivity.onShareStart();
        checkEquals(75, NativeProbe.coins(), "onActCreate and onShareStart change nothing");

        NativeProbe.watchShares();
        MainActivity.onShareComplete(3, 200, "shared \u2728 \uD83D\uDE00");
        checkEquals("200:shared \u2728 \uD83D\uDE00", NativeProbe.lastShare(),
                "onShareComplete reaches the share callback with code and text");

        // Core -> Java: a message with its parameters, also beyond the BMP.
        MainActivity.messages.clear();
        NativeProbe.sendMessage("setFirebaseScreenName", new String[] {"name"},
                new String[] {"MainScene"});
        NativeProbe.sendMessage("showScreenAd", new String[0], new String[0]);
        NativeProbe.sendMessage("note", new String[] {"text", "lang"},
                new String[] {"\u661F \uD83C\uDF1F", "zh"});
        checkEquals(3, MainActivity.messages.size(), "three messages arrive in Java");
        if (MainActivity.messages.size() == 3) {
            checkEquals("setFirebaseScreenName", MainActivity.messages.get(0).name,
                    "the first message's name");
            checkEquals(Map.of("name", "MainScene"), MainActivity.messages.get(0).parameters,
                    "the first message's parameters");
            checkEquals(Map.of(), MainActivity.messages.get(1).parameters,
                    "a message without parameters arrives with empty arrays");
            checkEquals(Map.of("text", "\u661F \uD83C\uDF1F", "lang", "zh"),
                    MainActivity.messages.get(2).parameters, "UTF-8 parameters arrive intact");
        }

        // Activity calls.
        MainActivity.interstitialReady = true;
        MainActivity.rewardedReady = false;
        MainActivity.notch = true;
        check(NativeProbe.isInterstitialReady(), "isIntersitialAdReady is asked");
        check(!NativeProbe.isRewardedVideoReady(), "isRewardedAdReady is asked");
        check(NativeProbe.isNotch(), "isNotch is asked");
        NativeProbe.loadRewardedVideo();
        checkEquals(1, MainActivity.rewardedLoads, "loadRewardedVideo reaches the activity");

        // The rewarded-video callback, and its end with the scene it was registered on.
        NativeProbe.awaitReward();
        MainActivity.onHostCallback("onAdVideoRewarded", new String[0], new String[0]);
        checkEquals(1, NativeProbe.rewards(), "onHostCallback reaches the registered callback");
        NativeProbe.awaitReward();
        NativeProbe.dropRewardTarget();
        MainActivity.onHostCallback("onAdVideoRewarded", null, null);
        checkEquals(1, NativeProbe.rewards(), "a callback of a scene that is gone is not called");

        platformEntries();
    }

    /** What the phone tells the engine: its language, the audio focus, the log level. */
    private static void platformEntries() {
        String before = NativeProbe.languageCode();
        MainActivity.nativeSetLanguage("ar-EG");
        checkEquals("ar", NativeProbe.languageCode(), "the activity's locale is the language");
        MainActivity.nativeSetLanguage(null);
        checkEquals(before, NativeProbe.languageCode(), "a null locale gives the platform's back");

        MainActivity.nativeAudioFocus(false);
        check(NativeProbe.audioHeld(), "losing the audio focus holds the sounds");
        MainActivity.nativeAudioFocus(true);
        check(!NativeProbe.audioHeld(), "regaining the audio focus lets them go on");

        MainActivity.nativeSetLogLevel("warning");
        checkEquals("warning", NativeProbe.logLevel(), "nativeSetLogLevel sets the level");
        MainActivity.nativeSetLogLevel("loud");
        checkEquals("warning", NativeProbe.logLevel(), "an unknown level leaves the level");
        check(NativeProbe.logged("\"loud\" is not debug"), "an unknown level is logged");
        MainActivity.nativeSetLogLevel("info");
    }

    /** The start-up entry: one application at a time, and its launch asking Java about a notch. */
    private static void startUp(String resources) {
        MainActivity.nativeSetResourceRoot(resources);
        check(NativeProbe.resourceFound("MainScene.ccbi"),
                "nativeSetResourceRoot makes the game's files found");
        checkEquals(0, NativeProbe.currentApp(), "no application before the start-up entry");
        MainActivity.nativeStartApp();
        check(NativeProbe.logged("nativeStartApp"), "the start-up entry writes its debug line");
        int first = NativeProbe.currentApp();
        check(first != 0, "the start-up entry makes the application");
        MainActivity.nativeStartApp();
        int second = NativeProbe.currentApp();
        check(second != 0 && second != first, "a second start replaces the application");

        MainActivity.messages.clear();
        MainActivity.notch = true;
        check(NativeProbe.launchApp(1080, 2340, resources), "the application launches");
        check(Math.abs(NativeProbe.designHeight() - 639.33f) < 0.01f,
                "a notched 1080 x 2340 screen gets a design height of 639.33 (got "
                        + NativeProbe.designHeight() + ")");
        check(NativeProbe.menuIsRunning(), "the main menu is the first scene");
        check(MainActivity.messages.stream().anyMatch(m -> m.name.equals("setFirebaseScreenName")
                        && "MainScene".equals(m.parameters.get("name"))),
                "the menu names its screen to the activity");
        MainActivity.messages.clear();
        check(NativeProbe.confirmQuit(), "Back on the menu opens the quit dialog");
        check(MainActivity.messages.stream().anyMatch(m -> m.name.equals("finishApp")),
                "confirming the quit dialog asks the activity to finish");
        NativeProbe.closeApp();

        MainActivity.notch = false;
        check(NativeProbe.launchApp(1080, 2340, resources), "the application launches again");
        check(Math.abs(NativeProbe.designHeight() - 2340f / 1080f * 320f) < 0.01f,
                "without a notch the design keeps the fixed width (got "
                        + NativeProbe.designHeight() + ")");
        NativeProbe.closeApp();
    }
}
