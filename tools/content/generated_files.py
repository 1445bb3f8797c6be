"""Writing a generator's files, or checking that the committed ones are what it makes.

    sys.exit(generated_files.finish(made, [folder], "--check" in sys.argv[1:], __file__))

`made` maps each file's path to its text. Files under the owned folders that the generator
no longer makes are removed (listed, with check)."""
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def finish(made, folders, check, tool):
    stale = []
    for folder in folders:
        for base, _, files in os.walk(folder):
            stale += [os.path.join(base, f) for f in files if os.path.join(base, f) not in made]
    if check:
        wrong = [p for p, text in sorted(made.items()) if not os.path.exists(p) or open(p).read() != text]
        for path in wrong + sorted(stale):
            print("differs from what %s makes: %s" % (os.path.basename(tool), os.path.relpath(path, ROOT)))
        return 1 if wrong or stale else 0
    for path in stale:
        os.remove(path)
    for path, text in made.items():
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as out:
            out.write(text)
    return 0
