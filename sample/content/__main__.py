import argparse
import sys
from pathlib import Path

from sample.content.build import build
from sample.content.contribution import ContentError


def main():
    parser = argparse.ArgumentParser(prog="sample.content", description="Builds the sample's resources.")
    parser.add_argument("out", type=Path, help="the folder that receives package/, updates/ and installed/")
    try:
        build(parser.parse_args().out)
    except ContentError as error:
        sys.exit(f"error: sample content: {error}")


if __name__ == "__main__":
    main()
