#!/usr/bin/env python3
"""tools/benchcompare on two made-up checkouts whose benchmark programs print
known figures: what it runs, in which order, and the table it prints."""
import os, shutil, stat, subprocess, sys, tempfile, unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'tools', 'benchcompare')

# The household generator writes whose household it is.
GENERATOR = '''#!/usr/bin/env python3
import os, sys
os.makedirs(sys.argv[1])
with open(os.path.join(sys.argv[1], "whose"), "w") as f:
    f.write(TREE + " " + sys.argv[3])
'''

# The benchmark: checks it was given a fresh copy of its own household, logs the
# run, then prints its rows; its figures grow with each of its runs. FAIL makes
# it fail; a first run that KILLs itself is stopped by a signal.
BENCH = '''#!/usr/bin/env python3
import os, signal, sys
data = sys.argv[sys.argv.index("--data") + 1]
with open(os.path.join(data, "whose")) as f:
    assert f.read() == TREE + " 10", "another household"
assert not os.path.exists(os.path.join(data, "used")), "not a fresh copy"
open(os.path.join(data, "used"), "w").close()
counter = os.path.join(LOG + "." + TREE)
n = int(open(counter).read()) + 1 if os.path.exists(counter) else 1
open(counter, "w").write(str(n))
if os.environ.get("FAIL") == TREE:
    sys.exit(3)
if os.environ.get("KILL") == TREE and n == 1:
    os.kill(os.getpid(), signal.SIGTERM)
with open(LOG, "a") as f:
    f.write(TREE + " " + " ".join(sys.argv[3:]) + "\\n")
print("Command" + " " * 29 + "   median       p95 runs")
for name, median, p95 in ROWS(n):
    print(f"{name:36} {median:8.1f} {p95:9.1f}   10")
print("peak memory: 1.0 MB")
'''

ROWS = {
    # n is the program's run: medians over three rounds are those of run 2.
    'other': 'lambda n: [("Pull from the remote copy", 40.0 * n, 50.0 + n), ("Gone since", 5.0, 6.0)]',
    'this': 'lambda n: [("Pull from the remote copy", 20.0 * n, 30.0 + n), ("New command", 7.0, 8.0)]',
}


def write(path, text, executable=False):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w') as f:
        f.write(text)
    if executable:
        os.chmod(path, os.stat(path).st_mode | stat.S_IEXEC)


class BenchCompare(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp()
        self.log = os.path.join(self.root, 'runs.log')
        # No real build: cmake does nothing.
        write(os.path.join(self.root, 'fakebin', 'cmake'), '#!/bin/sh\nexit 0\n', True)
        for tree in ('this', 'other'):
            head = f'TREE = {tree!r}\nLOG = {self.log!r}\nROWS = {ROWS[tree]}\n'
            bindir = os.path.join(self.root, tree, 'build-release', 'bin')
            for name, body in (('QuorvBenchData', GENERATOR), ('QuorvBench', BENCH)):
                lines = body.split('\n', 2)
                write(os.path.join(bindir, name), lines[0] + '\n' + lines[1] + '\n' + head + lines[2], True)
        os.makedirs(os.path.join(self.root, 'this', 'tools'))
        shutil.copy(SCRIPT, os.path.join(self.root, 'this', 'tools', 'benchcompare'))

    def tearDown(self):
        shutil.rmtree(self.root, ignore_errors=True)

    def compare(self, **env):
        environment = dict(os.environ, PATH=os.path.join(self.root, 'fakebin') + os.pathsep + os.environ['PATH'],
                           **env)
        return subprocess.run([sys.executable, os.path.join(self.root, 'this', 'tools', 'benchcompare'),
                               os.path.join(self.root, 'other'), '--rounds', '3', '--years', '10',
                               '--only', 'remote copy'],
                              capture_output=True, text=True, env=environment)

    def test_the_table_gives_the_medians_over_the_rounds_run_alternately(self):
        run = self.compare(KILL='this')  # the first run stopped by a signal is run again
        self.assertEqual(run.returncode, 0, run.stderr)
        rows = {line[:36].strip(): line[36:].split() for line in run.stdout.splitlines() if len(line) > 36}
        # other's runs 1-3, this one's 2-4 (its first was stopped)
        self.assertEqual(rows['Pull from the remote copy'], ['80.0', '60.0', '-25%', '52.0', '33.0'])
        self.assertEqual(rows['New command'], ['-', '7.0', '-', '-', '8.0'])
        self.assertNotIn('Gone since', rows)
        with open(self.log) as f:
            runs = f.read().split('\n')
        self.assertEqual([r.split()[0] for r in runs if r],
                         ['other', 'this', 'this', 'other', 'other', 'this'])
        self.assertTrue(all(r.endswith('--only remote copy') for r in runs if r))

    def test_a_benchmark_that_fails_on_its_own_stops_the_comparison(self):
        run = self.compare(FAIL='other')
        self.assertNotEqual(run.returncode, 0)
        self.assertIn('QuorvBench ended with 3', run.stderr)
        self.assertNotIn('Pull from', run.stdout)


if __name__ == '__main__':
    unittest.main()
