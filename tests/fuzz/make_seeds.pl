#!/usr/bin/env perl
# Writes the fuzzer's seed scenes into OUT_DIR from scene files and from the loader tests' sources.
# A scene larger than the fuzzer's input limit is split into scenes of one subtree each, so that the
# level's buses, levels and panels still reach the fuzzer; a test source gives each raw string
# literal that holds a JSON object.
# Usage: make_seeds.pl MAX_BYTES OUT_DIR FILE...
use strict;
use warnings;
use File::Basename qw(basename dirname);
use JSON::PP;

my ($max_bytes, $out_dir, @files) = @ARGV;
my $json = JSON::PP->new->canonical;

sub write_seed {
    my ($name, $text) = @_;
    open(my $out, '>:raw', "$out_dir/$name") or die "$out_dir/$name: $!";
    print $out $text;
    close($out);
}

sub slurp {
    my ($file) = @_;
    open(my $in, '<:raw', $file) or die "$file: $!";
    local $/;
    return <$in>;
}

# Each object whose subtree fits becomes a scene of its own; a larger one is taken apart further.
sub split_objects {
    my ($stem, $objects, $count) = @_;
    for my $object (@$objects) {
        my $text = $json->encode({objects => [$object]});
        if (length($text) <= $max_bytes) {
            write_seed(sprintf('%s_part%04d.json', $stem, $$count++), $text);
        } else {
            split_objects($stem, $object->{children} // [], $count);
        }
    }
}

sub scene_seeds {
    my ($file, $stem) = @_;
    my $text = slurp($file);
    if (length($text) <= $max_bytes) {
        write_seed("$stem.json", $text);
        return;
    }
    my $count = 0;
    split_objects($stem, $json->decode($text)->{objects}, \$count);
}

sub test_seeds {
    my ($file, $stem) = @_;
    my $count = 0;
    my $source = slurp($file);
    while ($source =~ /R"\((\{.*?)\)"/sg) {
        write_seed(sprintf('%s_%03d.json', $stem, $count++), $1);
    }
}

for my $file (@files) {
    next if basename($file) eq 'assets.json';
    # Named after their folder too: the sample and its broken copy both hold a menu.json.
    my $stem = basename(dirname($file)) . '_' . (basename($file) =~ s/\.[^.]+$//r);
    if ($file =~ /\.cpp$/) {
        test_seeds($file, $stem);
    } else {
        scene_seeds($file, $stem);
    }
}
