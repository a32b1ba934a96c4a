// The JVM harness of the Android shell. The parent process runs each scenario in a fresh JVM
// (one game per process, as on a phone) that loads libkestrova.so through the shell's own
// activity class, and checks the worker's verdict and its log lines (the library logs to
// stderr). Workers drive the shell classes as Android would: activity onCreate / onPause /
// onResume, the renderer's surface and frame callbacks, touches and keys through the view,
// and the activity's two native answers.
//
// Parent: JniHarness --classes DIR --helper DIR --libdir DIR --probe FILE --assets DIR
// Worker: JniHarness worker SCENARIO PROBE ASSETS     (data folder: -Dkestrova.files)
package com.velmorik.kestrova;

import android.content.Context;
import android.text.InputType;
import android.view.KeyEvent;
import android.view.MotionEvent;
import android.view.inputmethod.EditorInfo;
import android.view.inputmethod.InputConnection;
import android.view.inputmethod.InputMethodManager;
import java.io.File;
import java.io.IOException;
import java.io.OutputStream;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Comparator;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.Future;
import java.util.concurrent.TimeUnit;
import java.util.regex.Matcher;
import java.util.regex.Pattern;
import java.util.stream.Stream;

public final class JniHarness {
    private static final String[] METHODS = {
        "showFullAdmob", "showAdBuddiz", "showAdBuddizVideo", "onRecieveBuySuperPackageMessage",
        "onRecieveBuyBestPackageMessage", "onRecieveBuyExtraDiamondMessage", "onRecieveBuyExtraSupportMessage",
        "onRecieveBuyExtraShieldMessage", "vibrate",
    };
    private static final String[] LOG_LINES = {
        "show FullScreenAdmob", "show AdBuddiz", "show AdBuddiz Video", "show Buy SuperPackage",
        "show Buy BestPackage", "show Buy Extra Diamond", "show Buy Extra Support", "show Buy Extra Shield",
        "vibrate",
    };
    // Product code -> diamonds, supports, shields, lives.
    private static final int[][] PRODUCTS = {
        {}, {50000, 10, 10, 1}, {150000, 15, 15, 3}, {10000, 0, 0, 0}, {0, 0, 5, 0}, {0, 5, 0, 0}, {1000, 0, 0, 0},
    };
    private static final String[] STOCK_KEYS = {"Diamonds", "SupportItemCount", "ShieldItemCount", "PlaneLife"};
    private static final int[] STOCK_DEFAULTS = {0, 1, 1, 3};

    public static void main(String[] args) throws Exception {
        if (args.length > 0 && args[0].equals("worker")) {
            System.exit(worker(args[1], args[2], args[3]));
        }
        System.exit(parent(args));
    }

    // ---------------------------------------------------------------- parent

    private static int parent(String[] args) throws Exception {
        Map<String, String> opt = new HashMap<>();
        for (int i = 0; i + 1 < args.length; i += 2) opt.put(args[i], args[i + 1]);
        String classes = opt.get("--classes"), helper = opt.get("--helper");
        String withHelper = classes + File.pathSeparator + helper;
        // The scenarios run four at a time, each in its own JVM.
        ExecutorService pool = Executors.newFixedThreadPool(4);
        List<Future<Integer>> results = new ArrayList<>();
        results.add(pool.submit(() -> run("lifecycle", withHelper, opt, new String[] {
            "settings: \"PlayerType\" = 9 is outside 1..6; using 1"})));
        results.add(pool.submit(() -> run("calls", withHelper, opt, LOG_LINES)));
        results.add(pool.submit(() -> run("absent", classes, opt, LOG_LINES)));
        results.add(pool.submit(() -> run("purchases", withHelper, opt, new String[0])));
        results.add(pool.submit(() -> run("video", withHelper, opt, new String[0])));
        results.add(pool.submit(() -> run("battlePause", withHelper, opt, new String[0])));
        results.add(pool.submit(() -> run("stalledDisk", withHelper, opt, new String[0])));
        results.add(pool.submit(() -> run("surfaceResize", withHelper, opt, new String[0])));
        results.add(pool.submit(() -> run("shop", withHelper, opt, new String[0])));
        results.add(pool.submit(() -> run("nameEntry", withHelper, opt, new String[0])));
        results.add(pool.submit(() -> run("early", withHelper, opt, new String[] {
            "rewards: no data folder is open yet; answer 1 is granted once one is"})));
        // A full disk: a small tmpfs over the data folder where a mount namespace can be had,
        // else the library's file layer made to fail its writes. The failure is logged once.
        String fullDisk = canMountTmpfs() ? "fulldisk-tmpfs" : "fulldisk-ops";
        results.add(pool.submit(() -> run(fullDisk, withHelper, opt,
                new String[] {"settings: could not write", "failed attempt"})));
        int failures = 0;
        for (Future<Integer> result : results) failures += result.get();
        pool.shutdown();
        System.out.println(failures == 0 ? "jni harness: all scenarios passed" : "jni harness: " + failures + " failed");
        return failures == 0 ? 0 : 1;
    }

    private static final List<String> NEW_MOUNT_NAMESPACE =
            List.of("unshare", "--user", "--map-root-user", "--mount", "sh", "-c");

    private static boolean canMountTmpfs() {
        List<String> command = new ArrayList<>(NEW_MOUNT_NAMESPACE);
        command.add("mount -t tmpfs tmpfs /mnt");
        try {
            Process p = new ProcessBuilder(command).redirectErrorStream(true).start();
            p.getInputStream().readAllBytes();
            return p.waitFor(30, TimeUnit.SECONDS) && p.exitValue() == 0;
        } catch (IOException | InterruptedException e) {
            return false; // no unshare here
        }
    }

    // Runs one worker JVM; checks its exit code, its PASS line and that `lines` appear in order,
    // the first of them once only.
    private static int run(String scenario, String classpath, Map<String, String> opt, String[] lines)
            throws Exception {
        Path data = Files.createTempDirectory("kestrova-jni-" + scenario);
        try {
            String java = System.getProperty("java.home") + File.separator + "bin" + File.separator + "java";
            List<String> command = new ArrayList<>();
            if (scenario.equals("fulldisk-tmpfs")) {
                // 512 KiB of tmpfs over the data folder, in a mount namespace of the worker's own.
                command.addAll(NEW_MOUNT_NAMESPACE);
                command.addAll(List.of("mount -t tmpfs -o size=512k tmpfs \"$0\" && exec \"$@\"", data.toString()));
            }
            command.addAll(List.of(java, "-Djava.library.path=" + opt.get("--libdir"), "-Dkestrova.files=" + data,
                    "-cp", classpath, "com.velmorik.kestrova.JniHarness", "worker", scenario, opt.get("--probe"),
                    opt.get("--assets")));
            ProcessBuilder pb = new ProcessBuilder(command);
            pb.redirectErrorStream(true);
            Process p = pb.start();
            byte[] out = p.getInputStream().readAllBytes();
            if (!p.waitFor(180, TimeUnit.SECONDS)) p.destroyForcibly();
            String text = new String(out, StandardCharsets.UTF_8);
            List<String> problems = new ArrayList<>();
            if (p.exitValue() != 0) problems.add("exit code " + p.exitValue());
            if (!text.contains("PASS " + scenario)) problems.add("no PASS line");
            int from = 0;
            for (String line : lines) {
                int at = text.indexOf(line, from);
                if (at < 0) {
                    problems.add("log line missing or out of order: " + line);
                } else {
                    from = at + line.length();
                }
            }
            if (lines.length > 0 && text.indexOf(lines[0]) != text.lastIndexOf(lines[0]))
                problems.add("logged more than once: " + lines[0]);
            if (text.contains("Exception")) problems.add("a Java exception was printed");
            if (problems.isEmpty()) {
                System.out.println("ok   " + scenario);
                return 0;
            }
            System.out.println("FAIL " + scenario + ": " + String.join("; ", problems) + "\n--- output\n" + text + "---");
            return 1;
        } finally {
            try (Stream<Path> walk = Files.walk(data)) {
                walk.sorted(Comparator.reverseOrder()).forEach(f -> f.toFile().delete());
            }
        }
    }

    // ---------------------------------------------------------------- worker

    // An activity reading the generated assets of the build instead of the unpacked ones.
    static final class TestActivity extends Brindlefox {
        static String assets;

        @Override
        protected String assetsDirectory() {
            return assets;
        }
    }

    private static Path dataDir() {
        return Path.of(System.getProperty("kestrova.files"));
    }

    private static int worker(String scenario, String probe, String assets) throws Exception {
        TestActivity.assets = assets;
        try {
            switch (scenario) {
                case "lifecycle": lifecycle(probe); break;
                case "calls": calls(probe, true); break;
                case "absent": calls(probe, false); break;
                case "purchases": purchases(); break;
                case "video": video(); break;
                case "battlePause": battlePause(probe); break;
                case "stalledDisk": stalledDisk(probe); break;
                case "surfaceResize": surfaceResize(probe); break;
                case "shop": shop(probe); break;
                case "nameEntry": nameEntry(probe); break;
                case "early": early(probe); break;
                case "fulldisk-tmpfs": fullDisk(probe, true); break;
                case "fulldisk-ops": fullDisk(probe, false); break;
                default: throw new IllegalArgumentException(scenario);
            }
        } catch (AssertionError e) {
            System.out.println("FAILED " + scenario + ": " + e.getMessage());
            return 1;
        }
        System.out.println("PASS " + scenario);
        return 0;
    }

    private static void check(boolean ok, String what) {
        if (!ok) throw new AssertionError(what);
    }

    // Starts the activity (Brindlefox loads libkestrova.so), then the probe.
    private static TestActivity startActivity(String probe) {
        TestActivity activity = new TestActivity();
        if (probe != null) System.load(probe);
        activity.onCreate(null);
        return activity;
    }

    // Starts the activity and gives it a 480 x 800 surface and one frame: the game runs.
    private static TestActivity startWithSurface(String probe) {
        TestActivity activity = startActivity(probe);
        KestrovaRenderer renderer = activity.view().renderer();
        renderer.onSurfaceCreated(null, null);
        renderer.onSurfaceChanged(null, 480, 800);
        renderer.onDrawFrame(null);
        return activity;
    }

    private static String field(String state, String name) {
        Matcher m = Pattern.compile("\\b" + name + "=(\\S+)").matcher(state);
        check(m.find(), "probe state without " + name + ": " + state);
        return m.group(1);
    }

    private static void lifecycle(String probe) throws Exception {
        Files.writeString(dataDir().resolve("settings.json"), "{\"PlayerType\": 9}");
        TestActivity activity = startActivity(probe);
        check(JniProbe.onLoadVersion() == 65540, "JNI_OnLoad returns " + JniProbe.onLoadVersion());
        JniProbe.install();
        KestrovaView view = activity.view();
        KestrovaRenderer renderer = view.renderer();

        renderer.onSurfaceCreated(null, null);
        renderer.onSurfaceChanged(null, 720, 1280);
        String s = JniProbe.state();
        check(field(s, "applications").equals("1") && field(s, "instance").equals("1"), "one application: " + s);
        check(field(s, "scene").equals("splash"), "the game starts at the splash: " + s);
        for (int i = 0; i < 10; i++) renderer.onDrawFrame(null);
        long steps = Long.parseLong(field(JniProbe.state(), "steps"));
        check(steps >= 10, "each frame steps the game: " + steps);

        renderer.onSurfaceChanged(null, 720, 1280); // a size change alone is no new context
        check(field(JniProbe.state(), "foreground").equals("0"), "no foreground post for a resize");
        renderer.onSurfaceCreated(null, null);      // the context was lost and made again
        renderer.onSurfaceChanged(null, 720, 1280);
        s = JniProbe.state();
        check(field(s, "applications").equals("1"), "a second nativeInit makes no second application: " + s);
        check(field(s, "foreground").equals("1"), "event_come_to_foreground posted once: " + s);
        check(field(s, "scene").equals("splash") && Long.parseLong(field(s, "steps")) >= steps,
                "the scene flow goes on: " + s);

        // Frames until 200 steps have run (the game steps by the wall clock): the splash (2 s), its
        // fade, then the loading screen loads the stored state 1 s in, at about step 181.
        long end = System.nanoTime() + TimeUnit.SECONDS.toNanos(60);
        while (Long.parseLong(field(JniProbe.state(), "steps")) < 200 && System.nanoTime() < end) {
            renderer.onDrawFrame(null);
            Thread.sleep(16);
        }
        s = JniProbe.state();
        check(field(s, "scene").equals("loading"), "the loading screen follows the splash: " + s);

        check(view.onTouchEvent(new MotionEvent(MotionEvent.ACTION_DOWN, 0, new int[] {0}, new float[] {100},
                new float[] {200})), "touch down taken");
        check(view.onTouchEvent(new MotionEvent(MotionEvent.ACTION_MOVE, 0, new int[] {0}, new float[] {110},
                new float[] {190})), "touch move taken");
        check(view.onTouchEvent(new MotionEvent(MotionEvent.ACTION_UP, 0, new int[] {0}, new float[] {110},
                new float[] {190})), "touch up taken");
        check(view.onKeyDown(KeyEvent.KEYCODE_BACK, null), "back key handled");
        check(view.onKeyDown(KeyEvent.KEYCODE_MENU, null), "menu key handled");
        check(!view.onKeyDown(KeyEvent.KEYCODE_VOLUME_UP, null), "other keys left to Android");
        check(!KestrovaRenderer.nativeKeyDown(KeyEvent.KEYCODE_VOLUME_UP), "the library ignores other keys");

        activity.onPause();
        s = JniProbe.state();
        check(field(s, "animating").equals("0"), "paused: " + s);
        long pausedSteps = Long.parseLong(field(s, "steps"));
        renderer.onDrawFrame(null);
        check(Long.parseLong(field(JniProbe.state(), "steps")) == pausedSteps, "no steps while paused");
        activity.onResume();
        renderer.onDrawFrame(null);
        s = JniProbe.state();
        check(field(s, "animating").equals("1") && Long.parseLong(field(s, "steps")) > pausedSteps, "resumed: " + s);
    }

    private static void calls(String probe, boolean helperPresent) throws Exception {
        startActivity(probe);
        for (int i = 0; i < METHODS.length; i++) JniProbe.callGame(i); // an exception left pending would throw here
        boolean found;
        try {
            Class.forName("com.velmorik.kestrova.KestrovaServices");
            found = true;
        } catch (ClassNotFoundException e) {
            found = false;
        }
        check(found == helperPresent, "helper class " + (helperPresent ? "present" : "absent") + " as arranged");
        if (helperPresent) {
            List<String> calls = KestrovaServices.calls();
            check(calls.equals(Arrays.asList(METHODS)), "Java methods called: " + calls);
        }
    }

    // settings.json as key -> value text (the file is one flat JSON object).
    private static Map<String, String> settings() throws IOException {
        Map<String, String> values = new HashMap<>();
        Path file = dataDir().resolve("settings.json");
        if (!Files.exists(file)) return values;
        Matcher m = Pattern.compile("\"([^\"]+)\"\\s*:\\s*(-?\\d+|true|false|\"[^\"]*\")").matcher(Files.readString(file));
        while (m.find()) values.put(m.group(1), m.group(2));
        return values;
    }

    private static int stock(Map<String, String> values, int k) {
        String v = values.get(STOCK_KEYS[k]);
        return v == null ? STOCK_DEFAULTS[k] : Integer.parseInt(v);
    }

    private static void purchases() throws Exception {
        Files.writeString(dataDir().resolve("settings.json"), "{\"Diamonds\": 500, \"LevelOfGun\": 3, \"PlaneLife\": 4}");
        TestActivity activity = startActivity(null);

        // No frame has run, so the game state is not loaded yet: the grant must add to the file.
        activity.IAPResponse(3);
        waitUntilDurable();
        Map<String, String> after = settings();
        check("10500".equals(after.get("Diamonds")), "code 3 before loading adds to the stored 500: " + after);
        check("3".equals(after.get("LevelOfGun")) && "4".equals(after.get("PlaneLife")), "stored progress kept: " + after);

        for (int code : new int[] {1, 2, 4, 5, 6}) {
            Map<String, String> before = settings();
            activity.IAPResponse(code);
            waitUntilDurable();
            after = settings();
            for (int k = 0; k < STOCK_KEYS.length; k++) {
                int got = stock(after, k) - stock(before, k);
                check(got == PRODUCTS[code][k], "code " + code + " " + STOCK_KEYS[k] + " +" + got);
            }
            for (Map.Entry<String, String> e : before.entrySet()) {
                if (!Arrays.asList(STOCK_KEYS).contains(e.getKey()))
                    check(e.getValue().equals(after.get(e.getKey())), "code " + code + " changed " + e.getKey());
            }
        }
        byte[] file = Files.readAllBytes(dataDir().resolve("settings.json"));
        for (int code : new int[] {7, 0, -1}) {
            activity.IAPResponse(code);
            waitUntilDurable();
            check(Arrays.equals(file, Files.readAllBytes(dataDir().resolve("settings.json"))),
                    "code " + code + " changes nothing");
        }
    }

    // Every product bought with the shop open over the upgrade screen, then after the shop's
    // close button was tapped: each grant on disk once, its message shown while the shop is
    // open and nowhere once it has closed, and the screen below back in charge.
    private static void shop(String probe) throws Exception {
        Files.writeString(dataDir().resolve("settings.json"), "{\"Diamonds\": 500, \"PlaneUpgradeTutorial\": true}");
        TestActivity activity = startWithSurface(probe);
        KestrovaView view = activity.view();
        KestrovaRenderer renderer = view.renderer();
        JniProbe.goToScreen("upgrade");
        renderer.onDrawFrame(null);
        check(field(JniProbe.state(), "scene").equals("upgrade"), "the upgrade screen: " + JniProbe.state());
        JniProbe.showOverlay("shop");
        renderer.onDrawFrame(null);
        String state = JniProbe.shopState();
        check(field(state, "shop").equals("1"), "the shop is open: " + state);

        for (boolean open : new boolean[] {true, false}) {
            for (int code = 1; code <= 6; code++) {
                Map<String, String> before = settings();
                activity.IAPResponse(code); // on the frame thread, as the shell delivers it
                renderer.onDrawFrame(null);
                waitUntilDurable();
                Map<String, String> after = settings();
                for (int k = 0; k < STOCK_KEYS.length; k++) {
                    int got = stock(after, k) - stock(before, k);
                    check(got == PRODUCTS[code][k],
                            (open ? "open" : "closed") + " shop, code " + code + " " + STOCK_KEYS[k] + " +" + got);
                }
                state = JniProbe.shopState();
                if (open) {
                    String message = code == 6 ? "Congrats! You've received 1000 diamonds!" : "Purchase Success!";
                    check(state.endsWith("message=" + message), "code " + code + " shown: " + state);
                } else {
                    check(field(state, "shop").equals("0"), "no shop after closing: " + state);
                }
            }
            if (open) {
                tap(view, state, "close");
                renderer.onDrawFrame(null);
                state = JniProbe.shopState();
                check(field(state, "shop").equals("0"), "the close button closed the shop: " + state);
            }
        }
        check(field(JniProbe.state(), "scene").equals("upgrade"), "still on the upgrade screen: " + JniProbe.state());
        int[] total = new int[4];
        for (int code = 1; code <= 6; code++)
            for (int k = 0; k < 4; k++) total[k] += 2 * PRODUCTS[code][k];
        Map<String, String> last = settings();
        check(stock(last, 0) == 500 + total[0] && stock(last, 1) == 1 + total[1] && stock(last, 2) == 1 + total[2]
                && stock(last, 3) == 3 + total[3], "every grant on disk exactly once: " + last);
    }

    // A finger down and up at the point NAMEX, NAMEY of a probe's state (view pixels).
    private static void tap(KestrovaView view, String state, String name) {
        float x = Float.parseFloat(field(state, name + "X")), y = Float.parseFloat(field(state, name + "Y"));
        view.onTouchEvent(new MotionEvent(MotionEvent.ACTION_DOWN, 0, new int[] {0}, new float[] {x}, new float[] {y}));
        view.onTouchEvent(new MotionEvent(MotionEvent.ACTION_UP, 0, new int[] {0}, new float[] {x}, new float[] {y}));
    }

    // The name entry typed on a phone's soft keyboard. A touch on the field brings the keyboard
    // up editing the field's text; whatever the keyboard does (delete, compose a word and commit
    // it, commit text with a control character and a character past U+FFFF, keys of a hardware
    // keyboard) reaches the field as one line of valid text; done and the back key end typing
    // and the keyboard goes; OK stores the name, which is then in the file on disk.
    private static void nameEntry(String probe) throws Exception {
        TestActivity activity = startWithSurface(probe);
        KestrovaView view = activity.view();
        KestrovaRenderer renderer = view.renderer();
        JniProbe.goToScreen("name");
        renderer.onDrawFrame(null);
        String state = JniProbe.nameEntryState();
        check(field(state, "entry").equals("1") && field(state, "keyboard").equals("0"), "the name entry: " + state);
        InputMethodManager methods = (InputMethodManager) activity.getSystemService(Context.INPUT_METHOD_SERVICE);
        check(methods.shownFor() == null && !view.onCheckIsTextEditor()
                && view.onCreateInputConnection(new EditorInfo()) == null, "no keyboard before the field is touched");

        tap(view, state, "field");
        state = JniProbe.nameEntryState();
        check(field(state, "keyboard").equals("1") && field(state, "caret").equals("1"), "the field types: " + state);
        check(methods.shownFor() == view && view.isFocused(), "the touch on the field shows the soft keyboard");
        EditorInfo info = new EditorInfo();
        InputConnection keyboard = view.onCreateInputConnection(info);
        check(keyboard != null && (info.imeOptions & EditorInfo.IME_MASK_ACTION) == EditorInfo.IME_ACTION_DONE
                && (info.inputType & InputType.TYPE_CLASS_TEXT) != 0 && info.initialSelEnd == 4,
                "one line of text with a done key, the cursor after the name");
        check("Alan".contentEquals(keyboard.getTextBeforeCursor(50, 0)), "the keyboard edits the stored name");

        // The game changes the text while the keyboard is up: the keyboard edits the new text.
        int restarts = methods.restarts();
        JniProbe.setFieldText("Bo");
        renderer.onDrawFrame(null);
        check(methods.restarts() > restarts && "Bo".contentEquals(keyboard.getTextBeforeCursor(50, 0)),
                "the keyboard follows the game's change: " + keyboard.getTextBeforeCursor(50, 0));

        final String ZOE = "Zo\u00eb", NIHON = "\u65e5\u672c", SMILE = "\ud83d\ude42"; // 2-, 3- and 4-byte UTF-8
        Object[][] steps = {
            {(Runnable) () -> keyboard.deleteSurroundingText(1, 0), "B"},
            {(Runnable) () -> keyboard.sendKeyEvent(new KeyEvent(KeyEvent.ACTION_DOWN, KeyEvent.KEYCODE_DEL)), ""},
            {(Runnable) () -> keyboard.sendKeyEvent(new KeyEvent(KeyEvent.ACTION_UP, KeyEvent.KEYCODE_DEL)), ""},
            {(Runnable) () -> keyboard.setComposingText("Zo", 1), "Zo"},
            {(Runnable) () -> keyboard.setComposingText("Zoe", 1), "Zoe"},
            {(Runnable) () -> keyboard.commitText(ZOE, 1), ZOE},                 // the word replaced
            {(Runnable) () -> keyboard.commitText(" " + NIHON + "\u0007", 1), ZOE + " " + NIHON}, // BEL dropped
            {(Runnable) () -> keyboard.commitText(SMILE + "x", 1), ZOE + " " + NIHON + SMILE + "x"},
            {(Runnable) () -> view.onKeyDown(KeyEvent.KEYCODE_DEL, new KeyEvent(KeyEvent.ACTION_DOWN, KeyEvent.KEYCODE_DEL)),
                ZOE + " " + NIHON + SMILE},                                          // a hardware keyboard
            {(Runnable) () -> keyboard.deleteSurroundingText(1, 0), ZOE + " " + NIHON}, // never half a pair
            {(Runnable) () -> keyboard.deleteSurroundingTextInCodePoints(1, 0), ZOE + " \u65e5"},
            {(Runnable) () -> view.onKeyDown(KeyEvent.KEYCODE_A, new KeyEvent(KeyEvent.ACTION_DOWN, KeyEvent.KEYCODE_A)),
                ZOE + " \u65e5a"},
            {(Runnable) () -> keyboard.deleteSurroundingText(1, 0), ZOE + " \u65e5"},
            {(Runnable) () -> keyboard.commitText("\u672c" + SMILE, 1), ZOE + " " + NIHON + SMILE},
            // Straight into the library: a control character and a surrogate without partner.
            {(Runnable) () -> KestrovaRenderer.nativeInsertText("\u0001\ud83d"), ZOE + " " + NIHON + SMILE},
        };
        for (Object[] step : steps) {
            ((Runnable) step[0]).run();
            check(step[1].equals(JniProbe.fieldText()), "field " + JniProbe.fieldText() + ", expected " + step[1]);
        }
        final String name = ZOE + " " + NIHON + SMILE;
        check(name.contentEquals(keyboard.getTextBeforeCursor(50, 0)), "the keyboard holds what the field holds");

        keyboard.performEditorAction(EditorInfo.IME_ACTION_DONE);
        state = JniProbe.nameEntryState();
        check(field(state, "keyboard").equals("0") && field(state, "caret").equals("0"), "done ends typing: " + state);
        check(methods.shownFor() == null && !view.onCheckIsTextEditor(), "done puts the keyboard away");
        keyboard.commitText("late", 1);
        check(name.equals(JniProbe.fieldText()), "text after done is dropped: " + JniProbe.fieldText());

        // Again, and the keyboard put away with the back key: the field keeps its text.
        tap(view, state, "field");
        check(methods.shownFor() == view, "the field touched again shows the keyboard");
        check(name.contentEquals(view.onCreateInputConnection(new EditorInfo()).getTextBeforeCursor(50, 0)),
                "the keyboard edits the name typed before");
        view.onKeyPreIme(KeyEvent.KEYCODE_BACK, new KeyEvent(KeyEvent.ACTION_DOWN, KeyEvent.KEYCODE_BACK));
        check(field(JniProbe.nameEntryState(), "keyboard").equals("1"), "typing goes on until the back key is up");
        view.onKeyPreIme(KeyEvent.KEYCODE_BACK, new KeyEvent(KeyEvent.ACTION_UP, KeyEvent.KEYCODE_BACK));
        state = JniProbe.nameEntryState();
        check(field(state, "keyboard").equals("0") && methods.shownFor() == null, "back ends typing: " + state);
        check(name.equals(JniProbe.fieldText()), "the field keeps the name: " + JniProbe.fieldText());

        tap(view, state, "ok");
        long end = System.nanoTime() + TimeUnit.SECONDS.toNanos(20);
        while (field(JniProbe.state(), "scene").equals("name") && System.nanoTime() < end) {
            renderer.onDrawFrame(null);
            Thread.sleep(5);
        }
        check(!field(JniProbe.state(), "scene").equals("name"), "OK leaves the name entry: " + JniProbe.state());
        activity.onPause(); // waits for the settings writes
        Map<String, String> stored = settings();
        check(("\"" + name + "\"").equals(stored.get("PlayerName")) && "true".equals(stored.get("ShowName")),
                "the name on disk: " + stored);
        activity.onResume();
    }

    private static int storedDiamonds() throws IOException {
        return stock(settings(), 0);
    }

    // Waits (from this thread, as the shell's acknowledging thread would) until the goods of
    // every answer taken so far are on disk.
    private static void waitUntilDurable() {
        long taken = Brindlefox.nativeAnswersTaken();
        check(Brindlefox.nativeWaitForDurableAnswers(taken, 20000),
                "answers 1.." + taken + " durable; only " + Brindlefox.nativeAnswersDurable());
    }

    private static void video() throws Exception {
        TestActivity activity = startWithSurface(null);
        KestrovaRenderer renderer = activity.view().renderer();

        activity.VideoResponse(); // on the frame thread
        waitUntilDurable();
        check(storedDiamonds() == 1000, "first video on disk: " + storedDiamonds());

        // From another thread while frames run: handed to the frame thread, on disk when it returns.
        int[] seen = {-1};
        Thread answer = new Thread(() -> {
            activity.VideoResponse();
            waitUntilDurable();
            try {
                seen[0] = storedDiamonds();
            } catch (IOException e) {
                seen[0] = -2;
            }
        });
        answer.start();
        long end = System.nanoTime() + TimeUnit.SECONDS.toNanos(20);
        while (answer.isAlive() && System.nanoTime() < end) {
            renderer.onDrawFrame(null);
            Thread.sleep(5);
        }
        answer.join(1000);
        check(seen[0] == 2000, "two videos add 2000 diamonds: " + seen[0]);

        // In the background no frames come; the answer still completes.
        activity.onPause();
        Thread background = new Thread(activity::VideoResponse);
        background.start();
        background.join(20000);
        check(!background.isAlive(), "a video answered in the background");
        waitUntilDurable();
        check(storedDiamonds() == 3000, "the video answered in the background on disk: " + storedDiamonds());
        activity.onResume();

        // The shell's way to acknowledge: once the goods are on disk, on a thread of its own.
        activity.VideoResponse();
        int[] acknowledged = {-1};
        CountDownLatch done = new CountDownLatch(1);
        Brindlefox.whenAnswersDurable(() -> {
            try {
                acknowledged[0] = storedDiamonds();
            } catch (IOException e) {
                acknowledged[0] = -2;
            }
            done.countDown();
        });
        check(done.await(20, TimeUnit.SECONDS) && acknowledged[0] == 4000,
                "acknowledged once the fourth video is on disk: " + acknowledged[0]);
    }

    // Answers before the shell told the library its paths: kept, then added to the stored state
    // once the folder is open, and still there after the loading screen has loaded the state.
    private static void early(String probe) throws Exception {
        Files.writeString(dataDir().resolve("settings.json"), "{\"Diamonds\": 500, \"LevelOfGun\": 3}");
        TestActivity activity = new TestActivity(); // the library is loaded; it knows no paths yet
        System.load(probe);
        activity.IAPResponse(3);
        activity.VideoResponse();
        check(Brindlefox.nativeAnswersTaken() == 2 && Brindlefox.nativeAnswersDurable() == 0,
                "two answers taken, none durable: " + Brindlefox.nativeAnswersDurable());
        check(!Brindlefox.nativeWaitForDurableAnswers(1, 200), "no answer is durable without a data folder");
        check(storedDiamonds() == 500, "the file is untouched so far: " + storedDiamonds());

        activity.onCreate(null); // nativeSetPaths: the folder opens and the answers are added to it
        waitUntilDurable();
        Map<String, String> after = settings();
        check("11500".equals(after.get("Diamonds")) && "3".equals(after.get("LevelOfGun")),
                "500 + 10000 + 1000 on disk, progress kept: " + after);

        // The loading screen loads the state and opens the title; the grants must survive it.
        KestrovaRenderer renderer = activity.view().renderer();
        renderer.onSurfaceCreated(null, null);
        renderer.onSurfaceChanged(null, 480, 800);
        long end = System.nanoTime() + TimeUnit.SECONDS.toNanos(60);
        while (!field(JniProbe.state(), "scene").equals("title") && System.nanoTime() < end) {
            renderer.onDrawFrame(null);
            Thread.sleep(16);
        }
        check(field(JniProbe.state(), "scene").equals("title"), "the loading screen is done: " + JniProbe.state());
        activity.VideoResponse();
        waitUntilDurable();
        check(storedDiamonds() == 12500, "a later video adds to the granted state: " + storedDiamonds());
    }

    // A full disk: the answers' goods stay in the game but are not durable, the failed write is
    // logged once, and the goods reach the disk at the pause after space came back.
    private static void fullDisk(String probe, boolean tmpfs) throws Exception {
        Files.writeString(dataDir().resolve("settings.json"), "{\"Diamonds\": 500}");
        TestActivity activity = startActivity(probe);
        Path filler = dataDir().resolve("filler");
        if (tmpfs) {
            byte[] block = new byte[4096];
            try (OutputStream out = Files.newOutputStream(filler)) {
                while (true) out.write(block);
            } catch (IOException full) {
                // the tmpfs is full
            }
        } else {
            JniProbe.diskFull(true);
        }
        activity.IAPResponse(3);
        check(!Brindlefox.nativeWaitForDurableAnswers(Brindlefox.nativeAnswersTaken(), 500),
                "not durable on a full disk");
        activity.VideoResponse();
        long taken = Brindlefox.nativeAnswersTaken();
        check(!Brindlefox.nativeWaitForDurableAnswers(taken, 500), "still not durable");
        check(Brindlefox.nativeAnswersDurable() == 0, "durable: " + Brindlefox.nativeAnswersDurable());
        check(storedDiamonds() == 500, "the file keeps the last good state: " + storedDiamonds());

        if (tmpfs) {
            Files.delete(filler);
        } else {
            JniProbe.diskFull(false);
        }
        activity.onPause(); // written again at the pause
        check(Brindlefox.nativeWaitForDurableAnswers(taken, 20000), "durable after the pause");
        check(storedDiamonds() == 11500, "both answers read back from disk: " + storedDiamonds());
        activity.onResume();
    }

    // A disk that stops answering while a settings write is under way: onPause gives up waiting
    // for it after about two seconds, well inside Android's limit for the activity's callbacks,
    // and the write finishes on its own thread once the disk answers again.
    private static void stalledDisk(String probe) throws Exception {
        TestActivity activity = startWithSurface(probe);
        JniProbe.diskStalled(true);
        activity.VideoResponse(); // its write waits on the disk
        Thread pause = new Thread(activity::onPause);
        long start = System.nanoTime();
        pause.start();
        pause.join(10000);
        long waitedMs = TimeUnit.NANOSECONDS.toMillis(System.nanoTime() - start);
        boolean returned = !pause.isAlive();
        JniProbe.diskStalled(false); // a pause still waiting returns now
        pause.join();
        check(returned, "onPause waits for a stalled disk (still waiting after " + waitedMs + " ms)");
        check(waitedMs >= 1500 && waitedMs <= 4000, "onPause waited " + waitedMs + " ms for the disk");
        waitUntilDurable();
        check(storedDiamonds() == 1000, "the write finished once the disk answered: " + storedDiamonds());
        activity.onResume();
    }

    // The surface changes size with the same GL context (the phone turned, the window split):
    // the game lays itself out for the new size as a start at that size does. A battle keeps
    // running with its HUD moved; a shop over the upgrade screen is open again on a screen
    // built for the new size.
    private static void surfaceResize(String probe) throws Exception {
        TestActivity activity = startWithSurface(probe); // 480 x 800
        KestrovaRenderer renderer = activity.view().renderer();
        JniProbe.startBattle();
        for (int i = 0; i < 30; i++) renderer.onDrawFrame(null);
        String s = JniProbe.battleState();
        check(field(s, "pauseX").equals("451") && field(s, "pauseY").equals("32"), "the pause button at 480 x 800: " + s);
        renderer.onSurfaceChanged(null, 720, 1280);
        renderer.onDrawFrame(null);
        s = JniProbe.battleState();
        check(field(s, "battle").equals("1") && field(s, "paused").equals("0"), "the battle runs on: " + s);
        check(field(s, "pauseX").equals("676") && field(s, "pauseY").equals("51"), "the pause button at 720 x 1280: " + s);

        JniProbe.goToScreen("upgrade");
        renderer.onDrawFrame(null);
        JniProbe.showOverlay("shop");
        renderer.onDrawFrame(null);
        renderer.onSurfaceChanged(null, 600, 800);
        renderer.onDrawFrame(null);
        s = JniProbe.shopState();
        check(field(JniProbe.state(), "scene").equals("upgrade") && field(s, "shop").equals("1"),
                "the shop over the upgrade screen: " + JniProbe.state() + " " + s);
        check(field(s, "closeX").equals("300") && field(s, "closeY").equals("727"), "the shop's close button at 600 x 800: " + s);
    }

    // The activity paused in a battle: the battle is paused under its panel when it comes back.
    private static void battlePause(String probe) throws Exception {
        TestActivity activity = startWithSurface(probe);
        KestrovaRenderer renderer = activity.view().renderer();
        JniProbe.startBattle();
        for (int i = 0; i < 30; i++) renderer.onDrawFrame(null);
        String s = JniProbe.battleState();
        check(field(s, "battle").equals("1") && field(s, "paused").equals("0"), "a running battle: " + s);

        activity.onPause();
        activity.onResume();
        renderer.onDrawFrame(null);
        s = JniProbe.battleState();
        check(field(s, "paused").equals("1") && field(s, "panel").equals("1"), "paused under its panel: " + s);
    }
}
